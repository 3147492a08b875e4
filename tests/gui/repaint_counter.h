#pragma once
// Counts the repaints of the diagram area alone, which only a direct call of
// the paint handler asks for, while the watched action runs.
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QWidget>

#include "engine/calc_state.h"

class DiagramRepaintCounter : public QObject {
public:
    explicit DiagramRepaintCounter(QWidget* client) : client_(client) { client_->installEventFilter(this); }
    ~DiagramRepaintCounter() override { client_->removeEventFilter(this); }
    int Count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == client_ && event->type() == QEvent::Paint &&
            static_cast<QPaintEvent*>(event)->rect().top() >= Form1->Diagram.Top) {
            ++count_;
        }
        return false;
    }

private:
    QWidget* client_;
    int count_ = 0;
};
