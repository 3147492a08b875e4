#pragma once
// Where each tab's caption ends against the tab's right edge, as the tab bar
// draws them on the screen it is on: the tab is drawn by its style once with
// and once without its caption, the caption's pixels are those that differ,
// and the edge is the first dark column of the frame on the caption's rows.
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTab>
#include <QTabBar>
#include <algorithm>
#include <string>
#include <vector>

struct CaptionRoom {
    std::string caption;
    int captionRight = -1;  // device pixels from the bar's left
    int edgeLeft = -1;
};

// The option the tab bar paints a tab with (its own initStyleOption is not
// public): place, caption, position in the row and selection.
inline QStyleOptionTab TabOption(const QTabBar* bar, int index) {
    QStyleOptionTab option;
    option.initFrom(bar);
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    option.rect = bar->tabRect(index);
    option.text = bar->tabText(index);
    option.shape = bar->shape();
    option.documentMode = bar->documentMode();
    const int last = bar->count() - 1;
    option.position = last == 0       ? QStyleOptionTab::OnlyOneTab
                      : index == 0    ? QStyleOptionTab::Beginning
                      : index == last ? QStyleOptionTab::End
                                      : QStyleOptionTab::Middle;
    const int selected = bar->currentIndex();
    if (index == selected) option.state |= QStyle::State_Selected;
    option.selectedPosition = index == selected - 1   ? QStyleOptionTab::NextIsSelected
                              : index == selected + 1 ? QStyleOptionTab::PreviousIsSelected
                                                      : QStyleOptionTab::NotAdjacent;
    return option;
}

inline std::vector<CaptionRoom> CaptionRooms(QTabBar* bar) {
    const qreal ratio = bar->devicePixelRatio();
    std::vector<CaptionRoom> rooms;
    for (int i = 0; i < bar->count(); ++i) {
        const QStyleOptionTab option = TabOption(bar, i);
        const auto draw = [&](bool caption) {
            QImage image(bar->size() * ratio, QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            QPainter painter(&image);
            bar->style()->drawControl(QStyle::CE_TabBarTabShape, &option, &painter, bar);
            if (caption) bar->style()->drawControl(QStyle::CE_TabBarTabLabel, &option, &painter, bar);
            return image;
        };
        const QImage frame = draw(false);
        const QImage whole = draw(true);
        CaptionRoom room{option.text.toStdString(), -1, -1};
        int top = whole.height();
        int bottom = -1;
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                if (whole.pixel(x, y) == frame.pixel(x, y)) continue;
                room.captionRight = std::max(room.captionRight, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        const int middle = static_cast<int>(option.rect.center().x() * ratio);
        const int end = std::min(whole.width() - 1, static_cast<int>((option.rect.right() + 1) * ratio));
        for (int y = top; y <= bottom; ++y) {
            for (int x = middle; x <= end; ++x) {
                if (qGray(frame.pixel(x, y)) < 160) {
                    room.edgeLeft = room.edgeLeft < 0 ? x : std::min(room.edgeLeft, x);
                    break;
                }
            }
        }
        // A tab beside the selected one has no right edge of its own: the
        // selected tab's raised frame reaches two pixels into it.
        if (room.edgeLeft < 0) room.edgeLeft = static_cast<int>((option.rect.right() + 1 - 2) * ratio);
        rooms.push_back(room);
    }
    return rooms;
}

// The captions that run under the tab's edge.
inline std::vector<std::string> CaptionsUnderTheEdge(QTabBar* bar) {
    std::vector<std::string> cut;
    for (const CaptionRoom& room : CaptionRooms(bar)) {
        if (room.captionRight < 0 || room.edgeLeft < 0 || room.captionRight >= room.edgeLeft) {
            cut.push_back(room.caption + ": caption to " + std::to_string(room.captionRight) + ", edge from " +
                          std::to_string(room.edgeLeft));
        }
    }
    return cut;
}
