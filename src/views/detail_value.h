#pragma once

#include <QString>

namespace m27 {

// One value of the section detail window: its text and whether it is an
// estimate (shown in italics).
struct DetailValue {
    QString text;
    bool italic = false;

    bool operator==(const DetailValue&) const = default;
};

} // namespace m27
