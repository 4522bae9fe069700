#pragma once

#include <QString>
#include <optional>

// The checks of the polygon style window, kept apart from its widgets.
namespace m27 {

// The transparency box's text as a percentage: empty when it is no integer
// or lies outside 0..100 (the window then says so and puts "0" back).
std::optional<int> transparencyOfText(const QString& text);

// "透明度は0～100の間の数字を入力してください。"
QString transparencyMessage();

// The faults that keep "登録" from closing the window, each preceded by
// "\r\n"; empty when there are none. The outline width is read with the
// program's number reader and must lie within 1..10.
QString polygonStyleFaults(const QString& outlineWidthText);

// The message "登録" shows for the faults.
QString polygonStyleRefusal(const QString& faults);

} // namespace m27
