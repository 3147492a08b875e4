/*
 * Walks the widgets below a window in five passes, over labels, buttons, tab widgets, combo boxes
 * and menu bars, and compares the measured size of each text with the rectangle its control has
 * for it. CutCaptions drives the passes and collects one line per finding, so a single caption can
 * give two. The label pass also keeps text rectangles in window coordinates, which are then
 * compared pair by pair. Hidden controls are left out, so a caller has to bring up each tab page
 * and check again to cover its captions.
 */
#pragma once
// Whether a window shows each of its captions whole: the text of every visible
// label, check box, radio button, push button, tab, list entry and menu item
// measured in the font the control draws it with, against the room the style
// gives it, and no label's text running into another's.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <cmath>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace caption_fit {

// TextShowMnemonic keeps the ampersand of a shortcut out of the width. Rounding up makes a text of
// 30.2 pixels need 31, so a fraction that would be clipped is not lost.
inline int TextWidth(const QWidget* control, const QString& text) {
    return static_cast<int>(std::ceil(QFontMetricsF(control->font()).size(Qt::TextShowMnemonic, text).width()));
}

// Height of one line in the control's font, whatever the text says.
inline int TextHeight(const QWidget* control) {
    return static_cast<int>(std::ceil(QFontMetricsF(control->font()).height()));
}

inline std::string Describe(const QWidget* control, const QString& text, const char* what, int need,
                            int room) {
    return control->objectName().toStdString() + " \"" + text.toStdString() + "\": " + what + " " +
           std::to_string(need) + ", room " + std::to_string(room);
}

// isVisibleTo asks whether the control would show once the window does, so the window itself need
// not be on screen. A control on a tab page that is not current counts as hidden.
inline bool Shown(const QWidget* control, const QWidget* window) {
    return control->isVisibleTo(window) || control == window;
}

}  // namespace caption_fit

// Every caption of `window` that is cut, described; empty when all are whole.
inline std::vector<std::string> CutCaptions(QWidget* window) {
    using namespace caption_fit;
    std::vector<std::string> cut;
    std::vector<std::pair<const QLabel*, QRect>> labelTexts;

    for (QLabel* label : window->findChildren<QLabel*>()) {
        // A label of its own kind (the nominal size) fits its text itself.
        if (!Shown(label, window) || label->text().isEmpty() || typeid(*label) != typeid(QLabel)) continue;
        const QRect room = label->contentsRect();
        const QSize need(TextWidth(label, label->text()), TextHeight(label));
        if (need.width() > room.width()) cut.push_back(Describe(label, label->text(), "width", need.width(), room.width()));
        if (need.height() > room.height()) cut.push_back(Describe(label, label->text(), "height", need.height(), room.height()));
        // The rectangle the text covers inside the label, not the label's own box: two boxes may
        // overlap as long as their texts do not. A text larger than the room gives a rectangle
        // that sticks out of it.
        const QRect text = QStyle::alignedRect(label->layoutDirection(), label->alignment(), need, room);
        // Labels can have different parents, so their positions compare only after mapping to the
        // window.
        labelTexts.emplace_back(label, QRect(label->mapTo(window, text.topLeft()), text.size()));
    }
    for (std::size_t i = 0; i < labelTexts.size(); ++i) {
        for (std::size_t j = i + 1; j < labelTexts.size(); ++j) {
            // Texts that merely touch do not count: with spans 0 to 9 and 10 to 19 the common
            // width is 0.
            const QRect both = labelTexts[i].second.intersected(labelTexts[j].second);
            if (both.width() > 0 && both.height() > 0) {
                cut.push_back(labelTexts[i].first->objectName().toStdString() + " \"" +
                              labelTexts[i].first->text().toStdString() + "\" runs into " +
                              labelTexts[j].first->objectName().toStdString() + " \"" +
                              labelTexts[j].first->text().toStdString() + "\"");
            }
        }
    }

    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!Shown(button, window) || button->text().isEmpty()) continue;
        // The contents rectangle of a check box or radio button leaves out the indicator, so each
        // kind has to ask for its own. Other buttons are skipped.
        QStyle::SubElement contents;
        if (qobject_cast<QRadioButton*>(button) != nullptr) {
            contents = QStyle::SE_RadioButtonContents;
        } else if (qobject_cast<QCheckBox*>(button) != nullptr) {
            contents = QStyle::SE_CheckBoxContents;
        } else if (qobject_cast<QPushButton*>(button) != nullptr) {
            contents = QStyle::SE_PushButtonContents;
        } else {
            continue;
        }
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room = button->style()->subElementRect(contents, &option, button);
        const int need = TextWidth(button, button->text());
        if (need > room.width()) cut.push_back(Describe(button, button->text(), "width", need, room.width()));
        if (TextHeight(button) > room.height()) {
            cut.push_back(Describe(button, button->text(), "height", TextHeight(button), room.height()));
        }
    }

    for (QTabWidget* pages : window->findChildren<QTabWidget*>()) {
        if (!Shown(pages, window)) continue;
        const QTabBar* bar = pages->tabBar();
        for (int i = 0; i < bar->count(); ++i) {
            const QRect tab = bar->tabRect(i);
            // The tab must leave 4 pixels beyond the text: a text of 30 needs a tab of 34.
            const int need = TextWidth(bar, bar->tabText(i)) + 4;
            if (need > tab.width()) cut.push_back(Describe(bar, bar->tabText(i), "tab width", need, tab.width()));
            // QRect's right edge is the last pixel inside, hence the 1: a tab at 60 with width 40
            // ends at 100 and just fits a widget 100 wide. This finds tabs that are wide enough
            // but run past the widget.
            const int right = bar->mapTo(pages, tab.topRight()).x() + 1;
            if (right > pages->width()) cut.push_back(Describe(bar, bar->tabText(i), "tab ends at", right, pages->width()));
        }
    }

    for (QComboBox* list : window->findChildren<QComboBox*>()) {
        if (!Shown(list, window)) continue;
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = list->isEditable();
        const QRect room =
            list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        // Each entry is measured, not just the current one, since any of them can be chosen into
        // the field.
        for (int i = 0; i < list->count(); ++i) {
            const int need = TextWidth(list, list->itemText(i));
            if (need > room.width()) cut.push_back(Describe(list, list->itemText(i), "entry width", need, room.width()));
        }
    }

    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        if (!Shown(bar, window)) continue;
        for (QAction* item : bar->actions()) {
            const QRect place = bar->actionGeometry(item);
            const int need = TextWidth(bar, item->text());
            if (need > place.width()) cut.push_back(Describe(bar, item->text(), "menu item width", need, place.width()));
            if (place.right() + 1 > bar->width()) {
                cut.push_back(Describe(bar, item->text(), "menu item ends at", place.right() + 1, bar->width()));
            }
        }
    }
    return cut;
}
