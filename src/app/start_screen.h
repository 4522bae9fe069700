#pragma once

#include <QString>

class QImage;

namespace m27 {

// The three title lines and the application title shown while the viewer
// starts.
struct TitleLines {
    QString title; // application title, largest line
    QString line1;
    QString line2;
    QString line3; // written on the same line as line2
};

// Paints the start screen over the whole image: pale yellow ground, blue
// mincho lines centred horizontally at fixed heights [px].
void drawStartScreen(QImage& image, const TitleLines& titles);

// Paints the failure screen shown when the data folder cannot be opened, with
// the folder path at the bottom. Returns the point size used for the path:
// 16, or smaller so that the path fits in the image width less 40 px.
int drawFailureScreen(QImage& image, const QString& dataFolder);

// The fixed texts of both screens.
inline const QString kDrmCredit =
    QStringLiteral("一般財団法人日本デジタル道路地図協会のDRM-DBを使用");
inline const QString kFolderErrorLine1 =
    QStringLiteral("フォルダ構成またはデータ設定に誤りがあります。");
inline const QString kFolderErrorLine2 =
    QStringLiteral("以下のフォルダにデータが存在するか確認してください。");

} // namespace m27
