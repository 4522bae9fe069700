#pragma once

#include "core/dms.h"

#include <QString>

// Finding a DRM node of `DRM_21` or a DRM link of `DRM_22` by its numbers
// within a second mesh. A node number is 4 characters; a link is named by
// its two node numbers one after the other (8 characters).
namespace m27 {

class TableStore;

inline constexpr int kNodeNumberLength = 4;
inline constexpr int kLinkNumberLength = 8;

struct NodeSearchResult {
    // The node text as searched, to be written back into the field: a link
    // text left-padded with "0" to 8 characters, or the first 4 characters of
    // a node text left-padded with "0" to 4.
    QString searchedText;
    bool isLink = false;
    bool found = false;
    // What to tell the user when nothing was found; empty when nothing is to
    // be said (a link whose first node is missing from `DRM_21`).
    QString message;
    // On success: the mesh as typed and the world point of the node, or of
    // the link's first node [1/10000 of a second mesh].
    QString meshCode;
    WorldPoint world;
};

// A text longer than 4 characters searches a link, any other a node.
NodeSearchResult searchNode(const TableStore& store, const QString& meshText,
                            const QString& nodeText);

} // namespace m27
