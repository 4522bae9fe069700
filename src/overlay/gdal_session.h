#pragma once

// GDAL as the polygon import uses it: the drivers registered once, and the
// library's own error messages kept off the console while a session lives
// (the import reports failures to the user in its own words).
namespace m27 {

class GdalSession {
public:
    GdalSession();
    ~GdalSession();
    GdalSession(const GdalSession&) = delete;
    GdalSession& operator=(const GdalSession&) = delete;
};

} // namespace m27
