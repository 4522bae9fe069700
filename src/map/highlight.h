#pragma once

#include "core/display_settings.h"
#include "core/view_geometry.h"
#include "map/link_buffer.h"
#include "map/pick.h"
#include "map/selection_state.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

class QPainter;

// Marking a picked section, survey unit or DRM link on the finished map
// image, and taking the marks off again. Marks are the recorded segments of
// the link buffer drawn once more in a highlight colour and width, so only
// what the last draw recorded can be marked. The data windows are not called
// from here: each operation says what they should be told.
namespace m27 {

class TableStore;
struct RenderFrame;

// Draws the mesh grid over the restored image; empty when there is none to
// draw.
using MeshGridPainter = std::function<void(QPainter&)>;

// Puts savedImage back as the map image, draws the mesh grid over it when
// the display shows the "other" group with its mesh edges, and clears the
// selected flag of every record.
void restoreSavedImage(RenderFrame& frame, const DisplaySettings& display,
                       const MeshGridPainter& meshGrid);

// clearHighlights: the same when a section, route or marker highlight is
// shown, clearing their flags. Returns whether it restored.
bool clearHighlights(RenderFrame& frame, const DisplaySettings& display,
                     const MeshGridPainter& meshGrid, SelectionState& selection);

// Options of the side panel and the in-house mode that the marks follow.
struct HighlightOptions {
    bool previousSectionEnds = false;  // FY2010 section ends
    bool copySectionOnPick = false;    // in-house: copy the picked section
    bool observationPointMode = false; // in-house: the observation-point box
    ObservationPoint observationPoint;
};

// What the windows do after a highlight.
struct HighlightOutcome {
    int highlighted = 0;   // records drawn, all styles together
    QString clipboardText; // the text to put on the clipboard last; empty: none
    // The section to announce to the data windows (info panel, rank and
    // data-label values, user data, detail window) with the section kind to
    // announce it as; empty: none.
    QString announce;
    int announceKind = 0;
    // The route of the section for the route list and the section list.
    bool routeKnown = false;
    qint32 prefecture = 0;
    qint32 roadKind = 0;
    qint32 route = 0;
    // markPickedLink: the link is in DRM_22; pickedLink is filled, the link
    // information window and the link data follow it.
    bool linkFound = false;
    bool repaint = false;
};

// The FY2010 start and end marks [stored colours].
inline constexpr StoredColor kPreviousSectionStartColor = 16744448; // (0, 128, 255)
inline constexpr StoredColor kPreviousSectionEndColor = 33023;      // (255, 128, 0)

// One highlighter per operation: it draws on `image`, sets the selected flags
// of `buffer` and the flags and current section of `selection`. `g` is the
// view of the last draw; `store` may be null, which finds nothing.
class SectionHighlighter {
public:
    SectionHighlighter(QImage& image, LinkBuffer& buffer, const DisplaySettings& display,
                       const ViewGeometry& g, int pixelsPerInch, const TableStore* store,
                       const PickMode& mode, SelectionState& selection,
                       const HighlightOptions& options = {});
    // On the frame's image and buffer.
    SectionHighlighter(RenderFrame& frame, const DisplaySettings& display, const ViewGeometry& g,
                       int pixelsPerInch, const TableStore* store, const PickMode& mode,
                       SelectionState& selection, const HighlightOptions& options = {});

    // A pick in the census modes of record recordIndex (mesh meshCode, nodes startNode and
    // endNode, pointer pointerX, pointerY).
    HighlightOutcome markPickedSection(const QString& meshCode, const QString& startNode,
                                       const QString& endNode, int recordIndex, int pointerX,
                                       int pointerY);
    // A pick in the DRM link mode.
    HighlightOutcome markPickedLink(const QString& meshCode, const QString& startNode,
                                    const QString& endNode, int recordIndex, int pointerX,
                                    int pointerY);
    // A link found by the node search (in the picked-section style) or
    // chosen in the correspondence table (asChosenRow: 5 pixels in the
    // road's own colour): every drawn segment of it. pickedLink's section
    // becomes that of the segments drawn (none when nothing was drawn), its
    // mesh and link number the link's when drawn or chosen as a row;
    // linkFound says whether any segment was drawn.
    HighlightOutcome markFoundLink(const QString& meshCode, const QString& linkNumber,
                                   bool asChosenRow);
    // A section chosen in a list or a search.
    HighlightOutcome markSection(const QString& sectionNo);
    // The data and the secondary marks of a section, without its own mark.
    HighlightOutcome announceSection(const QString& sectionNo);
    // Sections sectionNos[0 ... last].
    HighlightOutcome markSections(const QStringList& sectionNos, int last);
    // The sections of the route of a section; drawAlways draws it whatever
    // RSNCHK says.
    HighlightOutcome markRoute(const QString& sectionNo, bool drawAlways);
    // The survey unit of kind surveyKind (2-4) that holds a basic section.
    HighlightOutcome markSurveyUnit(int surveyKind, const QString& sectionNo);
    // A connected basic section.
    HighlightOutcome markConnectedSection(const QString& sectionNo);
    // The two ends of the matching FY2010 section.
    HighlightOutcome markPreviousSectionEnds(const QString& sectionNo,
                                             const QString& previousSectionNo, int sectionKind);

private:
    struct Style {
        bool recordColor;
        StoredColor color;
        int width;      // [1/100 mm]
        int pixels = 0; // a width in pixels in place of `width`; 0: none
    };
    Style sectionStyle() const;
    Style routeStyle() const;
    Style observationStyle() const;
    Style connectionStyle() const;
    bool unitKind() const;

    // Draws every record that `styleOf` gives a style for; returns the count.
    template <typename StyleOf> int highlight(StyleOf&& styleOf);
    int highlightSection(const QString& sectionNo, const Style& style);

    int highlightRoute(const QString& sectionNo, bool drawAlways);
    int highlightSurveyUnit(int surveyKind, const QString& sectionNo);
    int highlightConnection(const QString& sectionNo);
    int highlightConnectionsOf(const QString& sectionNo);
    bool drawPreviousSectionEnds(const QString& sectionNo, const QString& previousSectionNo,
                                 int kind);
    void info(const QString& sectionNo);
    void routeOf(const QString& sectionNo);
    void copy(const QString& text);

    QImage& image_;
    LinkBuffer& buffer_;
    const DisplaySettings& display_;
    ViewGeometry geometry_;
    int pixelsPerInch_;
    const TableStore* store_;
    PickMode mode_;
    SelectionState& selection_;
    HighlightOptions options_;
    HighlightOutcome out_; // of the operation running
};

} // namespace m27
