/*
 * Wraps one of the application style's standard icons in an icon engine that keeps just its enum
 * value until the icon is needed. Drawing, measuring and adding images go through Real(), which
 * fetches the icon once and keeps it; the null check before that, the key and cloning do without
 * it.
 */
#include "ui/toolkit/deferred_style_icon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>

namespace {

class DeferredStyleIconEngine : public QIconEngine {
public:
    explicit DeferredStyleIconEngine(QStyle::StandardPixmap which) : which_(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Real().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Real().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return Real().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Real().availableSizes(mode, state);
    }
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override {
        Real().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        Real().addFile(fileName, size, mode, state);
    }
    // The style's icons are never empty: asking must not read the file.
    bool isNull() override { return resolved_ ? real_.isNull() : false; }
    QString key() const override { return QStringLiteral("DeferredStyleIconEngine"); }
    // The copy takes the fetched icon along; one made before the fetch asks the style itself at
    // its own first use.
    QIconEngine* clone() const override { return new DeferredStyleIconEngine(*this); }

private:
    QIcon& Real() {
        // The style asked is the one in place at first use, not at creation: the temporary style
        // in menu_bar.cpp would answer for its overflow button with yet another deferred icon.
        if (!resolved_) {
            resolved_ = true;
            real_ = QApplication::style()->standardIcon(which_);
        }
        return real_;
    }

    QStyle::StandardPixmap which_;
    bool resolved_ = false;
    QIcon real_;
};

}  // namespace

// The QIcon owns the engine and deletes it.
QIcon DeferredStyleIcon(QStyle::StandardPixmap which) { return QIcon(new DeferredStyleIconEngine(which)); }
