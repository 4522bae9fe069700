#pragma once

#include "census_sections.h"
#include "section_links.h"
#include "table_writers.h"

// Writes the census tables once every mesh is done: the section directory,
// the sections' links and ends, the survey units, the FY2015 values with the
// hourly counts, the FY2010 and earlier surveys and the routes.
namespace m27::sample {

struct CensusSummary {
    int sections = 0;
    int units = 0;
    int unplaced = 0;
};

CensusSummary writeCensusTables(const WorldModel& world, const RoadNetwork& network,
                                const CensusSections& sections, const SectionLinks& links,
                                TableWriters& tables);

} // namespace m27::sample
