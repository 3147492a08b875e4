#pragma once
// The texts of one computation reach the result panel together. While a
// PanelWriteBatch lives, the panel's routines (window_routines.h) keep the texts they
// write, and the labels get them when the batch ends or is flushed: a label
// blanked first and then given the text it had is not touched, so it is not
// repainted, and no label is laid out twice.
#include <QString>
#include <map>

class QLabel;

class PanelWriteBatch {
public:
    PanelWriteBatch();
    ~PanelWriteBatch();  // flushes, also when an error ends the computation
    PanelWriteBatch(const PanelWriteBatch&) = delete;
    PanelWriteBatch& operator=(const PanelWriteBatch&) = delete;

    // Gives the labels the texts kept so far; needed before anything shows the
    // panel meanwhile (an error box runs its own event loop).
    void Flush();
};

// Writes a text of the result panel, at once or, while a batch lives, at its flush.
void WritePanelText(QLabel* label, const QString& text);
