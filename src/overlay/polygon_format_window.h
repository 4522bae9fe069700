#pragma once

#include <QDialog>
#include <optional>

class QButtonGroup;

namespace m27 {

// The kinds of file the polygon list imports.
enum class PolygonFileFormat {
    GisFile = 0,   // a shapefile (or GeoJSON, GeoPackage)
    SystemCsv = 1, // the list's own export
};

// "ポリゴンファイルフォーマット選択": which kind of file the import reads,
// the shapefile chosen when it opens.
class PolygonFormatWindow : public QDialog {
    Q_OBJECT
public:
    explicit PolygonFormatWindow(QWidget* parent = nullptr);

    std::optional<PolygonFileFormat> format() const;
    void setFormat(PolygonFileFormat format);
    // "OK": with no kind chosen, "ファイル形式を選択してください。" and the
    // window stays.
    void confirm();

    // Shows the window modally; empty when it was cancelled.
    static std::optional<PolygonFileFormat> choose(QWidget* parent);

private:
    QButtonGroup* choice_;
};

} // namespace m27
