#pragma once

#include <vector>

// The census items the program offers: the full list of the parameter file
// and the catalogue of items that can be ranked and labelled.
namespace m27::sample {

struct ParameterItem {
    const char* field;
    const char* name;      // full name
    const char* shortName; // column header
    int text;              // 1 text searched by part, 0 number
    int width;             // characters of a number
    int estimateRule;      // FS_FLG
    int listColumn;        // column in the section list at first start, 0 none
    int multiColumn;       // position in the multiple-selection list, 0 none
};

struct CatalogueItem {
    const char* name;
    const char* field;
    int estimateRule; // CHK_Flg
    int width;        // M_Lng
    int sectionKind;  // KKN_ID
};

const std::vector<ParameterItem>& parameterItems();
const std::vector<CatalogueItem>& catalogueItems();

} // namespace m27::sample
