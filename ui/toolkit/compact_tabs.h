#pragma once
// The page control of the main window: four tabs whose captions share one row
// that is narrower than the style's usual padding needs.
class QTabWidget;
class QWidget;

QTabWidget* MakePageControl(QWidget* parent);
