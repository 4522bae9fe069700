#include "map/highlight.h"

#include "core/mesh_code.h"
#include "data/table_store.h"
#include "data/unit_lookup.h"
#include "map/draw_style.h"
#include "map/map_renderer.h"

#include <QPainter>
#include <QSet>

namespace m27 {

namespace {

// The buffer's form of a section number; a text too long to be one matches
// nothing (empty).
FixedText<11> sectionText(const QString& sctNo) {
    FixedText<11> t;
    if (sctNo.size() <= 11)
        t.set(sctNo);
    return t;
}

std::optional<TableRow> findRow(const TableStore* store, const QString& table,
                                const QVariantList& key) {
    if (!store || !store->isOpen())
        return std::nullopt;
    return store->find(table, key);
}

} // namespace

void restoreSavedImage(RenderFrame& frame, const DisplaySettings& display,
                       const MeshGridPainter& meshGrid) {
    frame.image = frame.SV_Bitmap;
    if (display.OTHCHK_Base && display.MESH_SW && meshGrid && !frame.image.isNull()) {
        QPainter painter(&frame.image);
        meshGrid(painter);
    }
    for (int i = 1; i <= frame.Dsp_DRM.Dsp_CNT(); ++i)
        frame.Dsp_DRM[i].Select = false;
}

bool SAVE_BITMAP_REROAD(RenderFrame& frame, const DisplaySettings& display,
                        const MeshGridPainter& meshGrid, SelectionState& selection) {
    if (!selection.anyHighlight())
        return false;
    restoreSavedImage(frame, display, meshGrid);
    selection.KUKAN_SELECTED = false;
    selection.ROSEN_SELECTED = false;
    selection.PROT_SELECTED = false;
    return true;
}

SectionHighlighter::SectionHighlighter(QImage& image, LinkBuffer& buffer,
                                       const DisplaySettings& display, const ViewGeometry& g,
                                       int CRT_P, const TableStore* store, const PickMode& mode,
                                       SelectionState& selection, const HighlightOptions& options)
    : image_(image), buffer_(buffer), display_(display), geometry_(g), CRT_P_(CRT_P), store_(store),
      mode_(mode), selection_(selection), options_(options) {}

SectionHighlighter::SectionHighlighter(RenderFrame& frame, const DisplaySettings& display,
                                       const ViewGeometry& g, int CRT_P, const TableStore* store,
                                       const PickMode& mode, SelectionState& selection,
                                       const HighlightOptions& options)
    : SectionHighlighter(frame.image, frame.Dsp_DRM, display, g, CRT_P, store, mode, selection,
                         options) {}

SectionHighlighter::Style SectionHighlighter::sectionStyle() const {
    return {display_.KKNCCHK, display_.KKNCOL, display_.KKNWID};
}
SectionHighlighter::Style SectionHighlighter::routeStyle() const {
    return {display_.RSNCCHK, display_.RSNCOL, display_.RSNWID};
}
SectionHighlighter::Style SectionHighlighter::observationStyle() const {
    return {display_.TRFCCHK, display_.TRFCOL, display_.TRFWID};
}
SectionHighlighter::Style SectionHighlighter::connectionStyle() const {
    return {display_.CNTCCHK, display_.CNTCOL, display_.CNTWID};
}

bool SectionHighlighter::unitKind() const {
    return mode_.SELECT_KKN_ID >= 2 && mode_.SELECT_KKN_ID <= 4;
}

template <typename StyleOf> int SectionHighlighter::highlight(StyleOf&& styleOf) {
    if (image_.isNull())
        return 0;
    QPainter painter(&image_);
    QPen pen;
    pen.setStyle(Qt::SolidLine);
    pen.setJoinStyle(Qt::RoundJoin);
    StoredColor penColor = -1;
    int penWidth = -1;
    int count = 0;
    for (int i = 1; i <= buffer_.Dsp_CNT(); ++i) {
        D_DR& r = buffer_[i];
        const Style* style = styleOf(r);
        if (!style)
            continue;
        const StoredColor color = style->recordColor ? r.Color : style->color;
        const int width = lineWidthToPixels(style->width, CRT_P_);
        if (color != penColor || width != penWidth) {
            pen.setColor(colorOf(color));
            pen.setWidth(width);
            // The same ends as the road layer's, so a mark covers its road.
            pen.setCapStyle(width <= 3 ? Qt::SquareCap : Qt::RoundCap);
            painter.setPen(pen);
            penColor = color;
            penWidth = width;
        }
        painter.drawLine(r.XS, r.YS, r.XE, r.YE);
        r.Select = true;
        ++count;
    }
    out_.highlighted += count;
    if (count > 0)
        out_.repaint = true;
    return count;
}

int SectionHighlighter::highlightSection(const QString& sctNo, const Style& style) {
    const FixedText<11> key = sectionText(sctNo);
    if (key.isEmpty())
        return 0;
    return highlight([&](const D_DR& r) { return r.SCT_NO == key ? &style : nullptr; });
}

void SectionHighlighter::copy(const QString& text) {
    out_.clipboardText = text;
}

int SectionHighlighter::rosen(const QString& sctNo, bool drawFlag) {
    if ((!drawFlag && !display_.RSNCHK) || mode_.PROC_ST == kModeMultiSelect)
        return 0;
    qint64 p = -1, k = -1, n = -1;
    if (const auto row = findRow(store_, QStringLiteral("CMH27SERCH"), {sctNo})) {
        p = row->integer(QStringLiteral("PREF"));
        k = row->integer(QStringLiteral("DR_CD"));
        n = row->integer(QStringLiteral("RSN_NO"));
    }
    const Style style = routeStyle();
    const int count = highlight([&](const D_DR& r) {
        return (r.PREF == p && r.DR_CD == k && r.RSN == n) ? &style : nullptr;
    });
    selection_.FindCEN.FLG = true;
    selection_.FindCEN.O_THK.clear();
    selection_.FindCEN.O_KKN.clear();
    selection_.FindCEN.SCT_NO = sctNo;
    selection_.ROSEN_SELECTED = count > 0;
    return count;
}

int SectionHighlighter::kousakukan(const QString& sctNo) {
    if (!display_.CNTCHK || mode_.PROC_ST == kModeMultiSelect)
        return 0;
    const int count = highlightSection(sctNo, connectionStyle());
    selection_.FindCEN.FLG = true;
    selection_.FindCEN.O_THK.clear();
    selection_.FindCEN.O_KKN.clear();
    if (count > 0)
        selection_.KUKAN_SELECTED = true;
    out_.repaint = true;
    return count;
}

int SectionHighlighter::connectedOf(const QString& sctNo) {
    int count = 0;
    if (const auto row = findRow(store_, QStringLiteral("CMH27KAS"), {sctNo})) {
        for (const char* field : {"A10_1_3", "A10_2_3"}) {
            const QString connected = row->text(QLatin1String(field));
            if (!connected.isEmpty())
                count += kousakukan(connected);
        }
    }
    return count;
}

int SectionHighlighter::chousakukan(int ID, const QString& sctNo) {
    if (ID < 2 || ID > 4)
        return 0;
    const QString letter = QStringLiteral("BCD").mid(ID - 2, 1);
    qint32 first = -1;
    qint32 second = -1;
    QString observation;
    if (const auto row = findRow(store_, QStringLiteral("CMH27ALL"), {sctNo})) {
        first = qint32(row->integer(letter + QStringLiteral("01")));
        second = qint32(row->integer(letter + QStringLiteral("02")));
        if (ID == 3)
            observation = row->text(QStringLiteral("C06_1"));
    }
    const FixedText<11> observed = sectionText(observation);
    const bool markObservation = ID == 3 && display_.TRFCHK && !observed.isEmpty();
    const Style section = sectionStyle();
    const Style obs = observationStyle();
    int count = highlight([&](const D_DR& r) -> const Style* {
        const qint32 a = ID == 2 ? r.B01 : (ID == 3 ? r.C01 : r.D01);
        const qint32 b = ID == 2 ? r.B02 : (ID == 3 ? r.C02 : r.D02);
        if (a != first || b != second)
            return nullptr;
        return (markObservation && r.SCT_NO == observed) ? &obs : &section;
    });
    if (store_ && store_->isOpen()) {
        const UnitConnections c =
            PROC_UNIT_SETSUZOKU_GET(*store_, mode_.SELECT_KKN_ID, first, second);
        if (!c.startSection.isEmpty())
            count += kousakukan(c.startSection);
        if (!c.endSection.isEmpty())
            count += kousakukan(c.endSection);
    }
    selection_.FindCEN.FLG = true;
    selection_.FindCEN.O_THK.clear();
    selection_.FindCEN.O_KKN.clear();
    selection_.KUKAN_SELECTED = count > 0;
    if (options_.CHKCopy)
        copy(QString::asprintf("%.5d%.5d", first, second));
    return count;
}

bool SectionHighlighter::h22od(const QString& h27, const QString& h22, int kind) {
    if ((!options_.CHK_H22OD && h22.isEmpty()) || mode_.PROC_ST == kModeMultiSelect)
        return false;
    QString number = h22;
    if (number.isEmpty()) {
        if (const auto row = findRow(store_, QStringLiteral("CMH27KAS"), {h27}))
            number = row->text(QStringLiteral("A01_H22"));
    }
    if (number.isEmpty())
        return false;
    const auto row = findRow(store_, QStringLiteral("CEN_H22OD"), {kind, number});
    if (!row || image_.isNull())
        return false;
    QPainter painter(&image_);
    painter.setPen(QPen(Qt::black, 1));
    auto mark = [&](const char* mesh, const char* x, const char* y, StoredColor fill) {
        const QString code = row->text(QLatin1String(mesh));
        const auto worldX = FUNC_M2_TO_DRM_X(code, row->integer(QLatin1String(x)));
        const auto worldY = FUNC_M2_TO_DRM_Y(code, row->integer(QLatin1String(y)));
        // A damaged mesh code has no position; no mark rather than one at
        // the world origin.
        if (!worldX || !worldY)
            return;
        const QPoint p = geometry_.worldToScreen(*worldX, *worldY);
        painter.setBrush(colorOf(fill));
        painter.drawEllipse(QRect(p.x() - 5, p.y() - 5, 10, 10));
    };
    mark("ORG1_M2", "ORG1_X", "ORG1_Y", kH22StartColor);
    mark("DST1_M2", "DST1_X", "DST1_Y", kH22EndColor);
    // The marks are on the image like any highlight: the next press must
    // put the saved image back.
    selection_.KUKAN_SELECTED = true;
    out_.repaint = true;
    return true;
}

void SectionHighlighter::routeOf(const QString& sctNo) {
    if (const auto row = findRow(store_, QStringLiteral("CMH27SERCH"), {sctNo})) {
        out_.routeKnown = true;
        out_.PREF = qint32(row->integer(QStringLiteral("PREF")));
        out_.DR_CD = qint32(row->integer(QStringLiteral("DR_CD")));
        out_.RSN = qint32(row->integer(QStringLiteral("RSN_NO")));
    }
}

void SectionHighlighter::info(const QString& sctNo) {
    selection_.FindCEN.SCT_NO = sctNo;
    if (options_.CHKCopy)
        copy(sctNo);
    if (!unitKind()) {
        connectedOf(sctNo);
        h22od(sctNo, QString(), 1);
    } else {
        chousakukan(mode_.SELECT_KKN_ID, sctNo);
    }
    out_.announce = sctNo;
    out_.announceKind = mode_.SELECT_KKN_ID;
    routeOf(sctNo);
}

HighlightOutcome SectionHighlighter::DrawSect(const QString&, const QString&, const QString&,
                                              int P_IDX, int, int) {
    out_ = {};
    if (P_IDX < 1 || P_IDX > buffer_.Dsp_CNT())
        return out_;
    const D_DR record = buffer_[P_IDX];
    const QString s = record.SCT_NO.toString();
    rosen(s, false);
    if (!unitKind())
        highlightSection(s, sectionStyle());
    selection_.KUKAN_SELECTED = true;
    selection_.FindCEN.FLG = true;
    selection_.FindCEN.SCT_NO = s;
    if (options_.CHKCopy)
        copy(s);
    if (!unitKind()) {
        connectedOf(s);
        h22od(s, QString(), 1);
    } else {
        chousakukan(mode_.SELECT_KKN_ID, s);
    }
    out_.announce = s;
    out_.announceKind = mode_.SELECT_KKN_ID;
    out_.routeKnown = true;
    out_.PREF = record.PREF;
    out_.DR_CD = record.DR_CD;
    out_.RSN = record.RSN;
    return out_;
}

HighlightOutcome SectionHighlighter::DrawLink(const QString& P_2M, const QString& P_SND,
                                              const QString& P_END, int P_IDX, int, int) {
    out_ = {};
    selection_.KUKAN_SELECTED = false;
    selection_.PROT_SELECTED = false;
    if (P_IDX < 1 || P_IDX > buffer_.Dsp_CNT())
        return out_;
    const D_DR record = buffer_[P_IDX];
    rosen(record.SCT_NO.toString(), false);
    FixedText<6> mesh;
    mesh.set(P_2M);
    FixedText<8> link;
    link.set(P_SND + P_END);
    const Style style = sectionStyle();
    if (highlight([&](const D_DR& r) {
            return (r.M2 == mesh && r.LinkNo == link) ? &style : nullptr;
        }) > 0)
        selection_.KUKAN_SELECTED = true;

    const QString linkText = record.LinkNo.toString();
    const QString node1 = linkText.left(4);
    const QString node2 = linkText.mid(4, 4);
    if (findRow(store_, QStringLiteral("DRM_22"), {record.M2.toString(), node1, node2})) {
        D_DR& dr = selection_.SELECT_DR;
        dr = D_DR{};
        dr.M2 = record.M2;
        dr.LinkNo = record.LinkNo;
        dr.SCT_NO = record.SCT_NO;
        if (options_.CHK_KNSKPIT) {
            const QString tab = QStringLiteral("\t");
            copy(options_.SV_KNSKPIT.M2 + tab + node1 + tab + node2 + tab +
                 QString::number(options_.SV_KNSKPIT.OX) + tab +
                 QString::number(options_.SV_KNSKPIT.OY));
        }
        out_.linkFound = true;
        // The link's section is shown as a basic section.
        out_.announce = record.SCT_NO.toString();
        out_.announceKind = 1;
    }
    return out_;
}

HighlightOutcome SectionHighlighter::DrawSect_SEEKSCT(const QString& SEEK_SCTNO) {
    out_ = {};
    rosen(SEEK_SCTNO, false);
    int count = 0;
    if (!unitKind())
        count = highlightSection(SEEK_SCTNO, sectionStyle());
    selection_.FindCEN.FLG = true;
    selection_.FindCEN.O_THK.clear();
    selection_.FindCEN.O_KKN.clear();
    selection_.FindCEN.SCT_NO = SEEK_SCTNO;
    if (count > 0)
        selection_.KUKAN_SELECTED = true;
    info(SEEK_SCTNO);
    out_.repaint = true;
    return out_;
}

HighlightOutcome SectionHighlighter::DrawSect_SEEKSCT_INFO(const QString& SEEK_SCTNO) {
    out_ = {};
    info(SEEK_SCTNO);
    return out_;
}

HighlightOutcome SectionHighlighter::DrawSect_MULTISCT(const QStringList& MULTI_SCTNO, int last) {
    out_ = {};
    QSet<QByteArray> wanted;
    for (int i = 0; i <= last && i < MULTI_SCTNO.size(); ++i)
        wanted.insert(MULTI_SCTNO[i].toLatin1());
    wanted.remove(QByteArray());
    const Style style = sectionStyle();
    const int count = highlight([&](const D_DR& r) {
        return (!r.SCT_NO.isEmpty() &&
                wanted.contains(QByteArray(r.SCT_NO.chars.data(), r.SCT_NO.length())))
                   ? &style
                   : nullptr;
    });
    selection_.KUKAN_SELECTED = count > 0;
    return out_;
}

HighlightOutcome SectionHighlighter::DrawSect_ROSEN(const QString& SEEK_SCTNO, bool DRAW_FLG) {
    out_ = {};
    rosen(SEEK_SCTNO, DRAW_FLG);
    return out_;
}

HighlightOutcome SectionHighlighter::DrawSect_CHOUSAKUKAN(int ID, const QString& SEEK_SCTNO) {
    out_ = {};
    chousakukan(ID, SEEK_SCTNO);
    return out_;
}

HighlightOutcome SectionHighlighter::DrawSect_KOUSAKUKAN(const QString& SEEK_SCTNO) {
    out_ = {};
    kousakukan(SEEK_SCTNO);
    return out_;
}

HighlightOutcome SectionHighlighter::DRAW_H22_OD(const QString& H27_SCT_NO,
                                                 const QString& H22_SCT_NO, int KKNID) {
    out_ = {};
    h22od(H27_SCT_NO, H22_SCT_NO, KKNID);
    return out_;
}

} // namespace m27
