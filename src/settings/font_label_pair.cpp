/*
 * Creates two sunken labels of fixed width and returns plain pointers to them; the Qt parent owns
 * the labels.
 */
#include "settings/font_label_pair.h"

namespace m27 {

namespace {
constexpr int kNameWidth = 140; // [px]
constexpr int kSizeWidth = 28;  // [px]
} // namespace

FontLabelPair makeFontLabels(const QString& baseName, QWidget* parent) {
    FontLabelPair pair{new ClickableLabel(parent), new ClickableLabel(parent)};
    pair.name->setObjectName(baseName + QStringLiteral("Name"));
    pair.size->setObjectName(baseName + QStringLiteral("Size"));
    // Fixed widths keep the row from shifting when a longer face name is shown.
    pair.name->setFixedWidth(kNameWidth);
    pair.size->setFixedWidth(kSizeWidth);
    for (QLabel* label : {pair.name, pair.size}) {
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
    }
    return pair;
}

} // namespace m27
