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

// Puts SV_Bitmap back as the map image, draws the mesh grid over it when
// OTHCHK_Base and MESH are on, and clears the Select flag of every record.
void restoreSavedImage(RenderFrame& frame, const DisplaySettings& display,
                       const MeshGridPainter& meshGrid);

// SAVE_BITMAP_REROAD: the same when a section, route or marker highlight is
// shown, clearing their flags. Returns whether it restored.
bool SAVE_BITMAP_REROAD(RenderFrame& frame, const DisplaySettings& display,
                        const MeshGridPainter& meshGrid, SelectionState& selection);

// Options of the side panel and the in-house mode that the marks follow.
struct HighlightOptions {
    bool CHK_H22OD = false;   // FY2010 section ends
    bool CHKCopy = false;     // in-house: copy the picked section
    bool CHK_KNSKPIT = false; // in-house: the observation-point box
    ObservationPoint SV_KNSKPIT;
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
    qint32 PREF = 0;
    qint32 DR_CD = 0;
    qint32 RSN = 0;
    // DrawLink: the link is in DRM_22; SELECT_DR is filled, the link
    // information window and the link data follow it.
    bool linkFound = false;
    bool repaint = false;
};

// The FY2010 start and end marks [stored colours].
inline constexpr StoredColor kH22StartColor = 16744448; // (0, 128, 255)
inline constexpr StoredColor kH22EndColor = 33023;      // (255, 128, 0)

// One highlighter per operation: it draws on `image`, sets the Select flags
// of `buffer` and the flags and current section of `selection`. `g` is the
// view of the last draw; `store` may be null, which finds nothing.
class SectionHighlighter {
public:
    SectionHighlighter(QImage& image, LinkBuffer& buffer, const DisplaySettings& display,
                       const ViewGeometry& g, int CRT_P, const TableStore* store,
                       const PickMode& mode, SelectionState& selection,
                       const HighlightOptions& options = {});
    // On the frame's image and buffer.
    SectionHighlighter(RenderFrame& frame, const DisplaySettings& display, const ViewGeometry& g,
                       int CRT_P, const TableStore* store, const PickMode& mode,
                       SelectionState& selection, const HighlightOptions& options = {});

    // A pick in the census modes of record P_IDX (mesh P_2M, nodes P_SND and
    // P_END, pointer MX, MY).
    HighlightOutcome DrawSect(const QString& P_2M, const QString& P_SND, const QString& P_END,
                              int P_IDX, int MX, int MY);
    // A pick in the DRM link mode.
    HighlightOutcome DrawLink(const QString& P_2M, const QString& P_SND, const QString& P_END,
                              int P_IDX, int MX, int MY);
    // A section chosen in a list or a search.
    HighlightOutcome DrawSect_SEEKSCT(const QString& SEEK_SCTNO);
    // The data and the secondary marks of a section, without its own mark.
    HighlightOutcome DrawSect_SEEKSCT_INFO(const QString& SEEK_SCTNO);
    // Sections MULTI_SCTNO[0 ... last].
    HighlightOutcome DrawSect_MULTISCT(const QStringList& MULTI_SCTNO, int last);
    // The sections of the route of a section; DRAW_FLG draws it whatever
    // RSNCHK says.
    HighlightOutcome DrawSect_ROSEN(const QString& SEEK_SCTNO, bool DRAW_FLG);
    // The survey unit of kind ID (2-4) that holds a basic section.
    HighlightOutcome DrawSect_CHOUSAKUKAN(int ID, const QString& SEEK_SCTNO);
    // A connected basic section.
    HighlightOutcome DrawSect_KOUSAKUKAN(const QString& SEEK_SCTNO);
    // The two ends of the matching FY2010 section.
    HighlightOutcome DRAW_H22_OD(const QString& H27_SCT_NO, const QString& H22_SCT_NO, int KKNID);

private:
    struct Style {
        bool recordColor;
        StoredColor color;
        int width; // [1/100 mm]
    };
    Style sectionStyle() const;
    Style routeStyle() const;
    Style observationStyle() const;
    Style connectionStyle() const;
    bool unitKind() const;

    // Draws every record that `styleOf` gives a style for; returns the count.
    template <typename StyleOf> int highlight(StyleOf&& styleOf);
    int highlightSection(const QString& sctNo, const Style& style);

    int rosen(const QString& sctNo, bool drawFlag);
    int chousakukan(int ID, const QString& sctNo);
    int kousakukan(const QString& sctNo);
    int connectedOf(const QString& sctNo);
    bool h22od(const QString& h27, const QString& h22, int kind);
    void info(const QString& sctNo);
    void routeOf(const QString& sctNo);
    void copy(const QString& text);

    QImage& image_;
    LinkBuffer& buffer_;
    const DisplaySettings& display_;
    ViewGeometry geometry_;
    int CRT_P_;
    const TableStore* store_;
    PickMode mode_;
    SelectionState& selection_;
    HighlightOptions options_;
    HighlightOutcome out_; // of the operation running
};

} // namespace m27
