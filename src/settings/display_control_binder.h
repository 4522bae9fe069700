#pragma once

#include "core/display_settings.h"

#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QImage;
class QButtonGroup;
class QComboBox;
class QWidget;

namespace m27 {

class ClickableLabel;
class DisplayModeEditor;

// Ties the controls of the display-mode windows to the editor's working copy.
// A control writes its field when the user changes it; after every change
// all controls of the three windows are shown anew from the working copy, so
// that rules between switches, and a new background under every line swatch,
// appear at once without a control calling another.
class DisplayControlBinder {
public:
    // Where a control finds its value in the working copy.
    template <typename T> using Field = std::function<T&(DisplaySettings&)>;
    // Asks the user for a colour or a font, starting from the current one;
    // nothing when the user cancels. Tests put their own in place.
    using ColorChooser = std::function<std::optional<StoredColor>(StoredColor, QWidget*)>;
    using FontChooser = std::function<std::optional<FontEntry>(const FontEntry&, QWidget*)>;

    explicit DisplayControlBinder(DisplayModeEditor& editor);

    ColorChooser chooseColor; // Qt's colour dialog
    FontChooser chooseFont;   // FontChoiceDialog

    // A check box or radio button that stands for a switch of its own.
    void bindSwitch(QAbstractButton* box, Field<bool> field);
    // A check box whose change goes through a rule of the editor.
    void bindSwitch(QAbstractButton* box, std::function<bool(DisplaySettings&)> shown,
                    std::function<void(bool)> change);
    // A swatch filled with its colour (an area colour).
    void bindAreaSwatch(ClickableLabel* swatch, Field<StoredColor> field);
    // A swatch showing its colour as a line on the working background.
    void bindLineSwatch(ClickableLabel* swatch, Field<StoredColor> field);
    // Fills a width list with `entries` entries "1 pt" ... and binds it to a
    // width [1/100 mm].
    void bindWidthList(QComboBox* list, int entries, Field<int> field);
    // A list whose entry index is the value.
    void bindIndexList(QComboBox* list, Field<int> field);
    // Radio buttons whose group ids are the values.
    void bindChoice(QButtonGroup* group, Field<int> field);
    // A font's name label (face in the font's colour and style) and size label
    // (whole points). A click on the name, and on the size when `sizeChooses`,
    // opens the font choice.
    void bindFont(ClickableLabel* name, ClickableLabel* size, bool sizeChooses,
                  Field<FontEntry> field);
    // Anything else that follows the working copy (visibility of controls).
    void bindView(std::function<void(DisplaySettings&)> show);

    // Shows the working copy in every bound control.
    void refresh();

private:
    void changed();
    // A swatch that opens the colour choice and shows `paint` of its colour.
    void bindSwatch(ClickableLabel* swatch, Field<StoredColor> field,
                    std::function<QImage(StoredColor, const DisplaySettings&)> paint);

    DisplayModeEditor& editor_;
    std::vector<std::function<void()>> refreshers_;
};

} // namespace m27
