// The position marker window: what keeps "登録" from going on, the marker it
// hands over, and saving by itself when a picked marker is shown.
#include "overlay/position_marker_window.h"
#include "test_databases.h"
#include "test_support.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace m27;

namespace {

TEST(PositionMarkerWindow, NameAndPointerSizeAreChecked) {
    PositionMarkerWindow window;
    // Each case sets the mode first, then the two texts. An empty `faults` means the marker may go
    // on; otherwise every fault starts with its own CR LF, the name before the pointer size.
    const struct {
        MarkerWindowMode mode;
        const char* name;
        const char* size;
        const char* faults;
    } cases[] = {
        {MarkerWindowMode::Register, "駅", "10", ""},
        {MarkerWindowMode::Register, "駅", "1", ""},
        {MarkerWindowMode::Register, "駅", "0",
         "\r\nポインタサイズ1以上10以下で入力してください。"},
        {MarkerWindowMode::Register, "駅", "11",
         "\r\nポインタサイズ1以上10以下で入力してください。"},
        {MarkerWindowMode::Register, "駅", "-1",
         "\r\nポインタサイズ1以上10以下で入力してください。"},
        {MarkerWindowMode::EditFromList, "", "ab",
         "\r\n位置名が入力されていません。\r\nポインタサイズ1以上10以下で入力してください。"},
        {MarkerWindowMode::ImportStyle, "", "6", ""}, // no name is asked when importing
    };
    for (const auto& c : cases) {
        window.setMode(c.mode);
        window.nameEdit()->setText(c.name);
        window.pointerSizeEdit()->setText(c.size);
        // The expected text is a UTF-8 literal. "ab" and "-1" give the same range fault as 0 and
        // 11.
        EXPECT_EQ(window.faults(), QString::fromUtf8(c.faults)) << c.name << " " << c.size;
    }
}

TEST(PositionMarkerWindow, HandsOverTheLoadedKeyWithTheNameAndStyleTyped) {
    PositionMarkerWindow window;
    PositionMarker loaded;
    loaded.key = {"533946", 120, 340, "旧名"};
    loaded.style.shape = int(MarkerShape::Square);
    loaded.style.fontColor = storedColor(0, 0, 255);
    loaded.items = {{"交通量", "100"}, {"備考", "あり"}};
    window.loadMarker(loaded);
    // Two loaded items and the blank row kept at the end for a new one.
    EXPECT_EQ(window.itemGrid()->rowCount(), 3);

    window.nameEdit()->setText("新名");
    window.pointerSizeEdit()->setText("8");
    // Button 1 of the group means filled; the loaded marker was not.
    window.fillChoice()->button(1)->click();
    window.itemGrid()->setItem(2, 0, new QTableWidgetItem("追加"));
    window.itemGrid()->setItem(2, 1, new QTableWidgetItem("x"));
    EXPECT_EQ(window.itemGrid()->rowCount(), 4); // a value in the last row opens another

    const PositionMarker m = window.marker();
    // Only the name is taken from the form. Mesh, x and y come from the marker loaded before.
    EXPECT_EQ(m.key, (PositionMarkerKey{"533946", 120, 340, "新名"}));
    EXPECT_EQ(m.style.pointerSize, 8);
    EXPECT_TRUE(m.style.filled);
    EXPECT_EQ(m.style.shape, int(MarkerShape::Square));
    EXPECT_EQ(m.style.fontColor, storedColor(0, 0, 255));
    // The two loaded items, the one typed and the blank last row, which is handed over as well.
    // For the same reason the cleared form still gives one item.
    ASSERT_EQ(m.items.size(), 4u);
    EXPECT_EQ(m.items[2], (PositionMarkerItem{"追加", "x"}));

    window.clearForm();
    const PositionMarker cleared = window.marker();
    EXPECT_EQ(cleared.key.name, "");
    EXPECT_EQ(cleared.style.pointerSize, 6);
    EXPECT_EQ(cleared.style.fontColor, storedColor(255, 0, 0));
    EXPECT_EQ(cleared.items.size(), 1u);
}

TEST(PositionMarkerWindow, APickedMarkerIsSavedByTheWindow) {
    test::TestDatabases databases;
    TableStore store;
    ASSERT_TRUE(databases.open(store).ok);
    PositionMarker picked;
    picked.key = {"533946", 10, 20, "地点"};
    ASSERT_TRUE(savePositionMarker(store, picked.key, picked));

    PositionMarkerWindow window;
    // In the ShowPicked mode used below, confirm() writes to the store itself, so the window needs
    // it before then.
    window.setStore(&store);
    window.loadMarker(picked);
    window.setMode(MarkerWindowMode::ShowPicked);
    std::vector<PositionMarkerKey> saved;
    QObject::connect(&window, &PositionMarkerWindow::markerSaved,
                     [&saved](const PositionMarkerKey& key) { saved.push_back(key); });
    window.nameEdit()->setText("改名");
    test::RecordedMessages messages;
    window.confirm();
    EXPECT_EQ(messages.lastText(), "位置データを登録しました。");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].name, "改名");
    // The name is part of the key. Saving under a new one must therefore remove the old record, or
    // the marker would be there twice.
    EXPECT_FALSE(loadPositionMarker(store, picked.key));
    EXPECT_TRUE(loadPositionMarker(store, saved[0]));
    EXPECT_EQ(window.loadedKey(), saved[0]); // a second save replaces the renamed marker

    window.pointerSizeEdit()->setText("0");
    window.confirm();
    EXPECT_TRUE(messages.lastText().startsWith("以下のエラーにより保存できませんでした。"));
    // The refused size leaves the signal count at 1: markerSaved is sent only after a real save.
    EXPECT_EQ(saved.size(), 1u);
}

} // namespace
