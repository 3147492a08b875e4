#include "ui/toolkit/compact_tabs.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStringList>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <cmath>

namespace {

// The four mode captions do not fit on one row of tabs with the style's usual
// padding, and a tab bar does not wrap into rows: the tabs keep a narrower
// margin around their captions so that every caption stays whole. The window
// font leaves room for 8 pixels a tab; a wider face (a scalable one on a scaled
// screen) gets what the row has left, down to 2.
class CompactTabStyle : public QProxyStyle {
public:
    CompactTabStyle() : QProxyStyle(QStringLiteral("Windows")) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_TabBarTabHSpace) return TabMargin(qobject_cast<const QTabBar*>(widget));
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    // The last tab that is not selected ends short of its right end by what the
    // row's base overlaps; on a scaled screen, where the row has no pixel to
    // spare, it is drawn to its end like the tabs before it.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
        const auto* bar = qobject_cast<const QTabBar*>(widget);
        if (element == CE_TabBarTabShape && tab != nullptr && bar != nullptr && tab->position == QStyleOptionTab::End &&
            !qFuzzyCompare(std::max(bar->devicePixelRatio(), ScreensRatio()), 1.0)) {
            QStyleOptionTab middle(*tab);
            middle.position = QStyleOptionTab::Middle;
            QProxyStyle::drawControl(element, &middle, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize tab = QProxyStyle::sizeFromContents(type, option, size, widget);
        const auto* bar = qobject_cast<const QTabBar*>(widget);
        const auto* tabOption = qstyleoption_cast<const QStyleOptionTab*>(option);
        if (type == CT_TabBarTab && bar != nullptr && tabOption != nullptr) {
            tab.rwidth() += CaptionWidthOnScreen(bar, tabOption->text) - CaptionWidth(bar, tabOption->text);
        }
        return tab;
    }

private:
    static constexpr int kWidestMargin = 8;
    static constexpr int kNarrowestMargin = 2;
    // What the selected tab's raised frame takes beyond the row of tabs.
    static constexpr int kRowSlack = 3;

    int TabMargin(const QTabBar* bar) const {
        if (bar == nullptr || bar->count() == 0 || bar->parentWidget() == nullptr) return kWidestMargin;
        const int spare = (bar->parentWidget()->width() - kRowSlack - CaptionsWidth(bar)) / bar->count();
        return std::clamp(spare, kNarrowestMargin, kWidestMargin);
    }

    // The bar asks for the margin of every tab at every layout, and measuring
    // the captions is a text layout each: the sum is kept until the captions,
    // the font or the screen's ratio change.
    int CaptionsWidth(const QTabBar* bar) const {
        QStringList captions;
        for (int i = 0; i < bar->count(); ++i) captions.append(bar->tabText(i));
        const qreal ratio = bar->devicePixelRatio();
        if (captions != measuredCaptions_ || bar->font() != measuredFont_ || ratio != measuredRatio_) {
            int width = 0;
            for (const QString& caption : captions) width += CaptionWidthOnScreen(bar, caption);
            measuredCaptions_ = captions;
            measuredFont_ = bar->font();
            measuredRatio_ = ratio;
            measuredWidth_ = width;
        }
        return measuredWidth_;
    }

    // What the tab bar counts for a caption.
    static int CaptionWidth(const QTabBar* bar, const QString& caption) {
        return bar->fontMetrics().size(Qt::TextShowMnemonic, caption).width();
    }

    // A scaled screen draws a caption with the face's advances at the device's
    // size, which may add up to more than the whole pixels counted at the
    // window's size ("pas. normalne" by two device pixels at ratio 2, its last
    // letter under the tab's edge): a caption takes as much as its ink reaches
    // when drawn at the screen's ratio, and a pixel to spare.
    static int CaptionWidthOnScreen(const QTabBar* bar, const QString& caption) {
        const int counted = CaptionWidth(bar, caption);
        const qreal ratio = std::max(bar->devicePixelRatio(), ScreensRatio());
        if (qFuzzyCompare(ratio, 1.0)) return counted;
        return std::max(counted, static_cast<int>(std::ceil(InkReach(bar->font(), caption, ratio))) + 1);
    }

    // How far right of its starting point the caption's ink reaches, drawn as
    // the tab draws it on a screen of the ratio; measured once per caption.
    static qreal InkReach(const QFont& font, const QString& caption, qreal ratio) {
        static QHash<QString, qreal> measured;
        const QString key = font.key() + QLatin1Char('|') + QString::number(ratio) + QLatin1Char('|') + caption;
        if (const auto found = measured.constFind(key); found != measured.constEnd()) return *found;
        const QFontMetrics metrics(font);
        QString text = caption;
        text.remove(QLatin1Char('&'));
        const int width = metrics.horizontalAdvance(text) + 2 * metrics.height();
        QImage ink(static_cast<int>(std::ceil(width * ratio)), static_cast<int>(std::ceil(metrics.height() * ratio)),
                   QImage::Format_ARGB32_Premultiplied);
        ink.setDevicePixelRatio(ratio);
        ink.fill(Qt::transparent);
        {
            QPainter painter(&ink);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QPointF(0, metrics.ascent()), text);
        }
        int right = 0;
        for (int y = 0; y < ink.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(ink.constScanLine(y));
            for (int x = ink.width() - 1; x >= right; --x) {
                if (qAlpha(line[x]) != 0) {
                    right = x + 1;
                    break;
                }
            }
        }
        // The face's advances at the device's size, which the drawing follows.
        QFont device = font;
        const qreal pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
        device.setPointSizeF(pixels * ratio * 72.0 / 96.0);
        const qreal advance = QFontMetricsF(device).horizontalAdvance(text) / ratio;
        const qreal reach = std::max(right / ratio, advance);
        measured.insert(key, reach);
        return reach;
    }

    static qreal ScreensRatio() {
        return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr ? qGuiApp->devicePixelRatio()
                                                                                      : 1.0;
    }

    mutable QStringList measuredCaptions_;
    mutable QFont measuredFont_;
    mutable qreal measuredRatio_ = 0;
    mutable int measuredWidth_ = 0;
};

class PageControl : public QTabWidget {
public:
    explicit PageControl(QWidget* parent) : QTabWidget(parent) {
        auto* style = new CompactTabStyle;
        style->setParent(tabBar());
        tabBar()->setStyle(style);
        setUsesScrollButtons(false);
        setElideMode(Qt::ElideNone);
    }
};

}  // namespace

QTabWidget* MakePageControl(QWidget* parent) { return new PageControl(parent); }
