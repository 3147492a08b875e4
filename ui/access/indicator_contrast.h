#pragma once
// On a dark theme the Windows style's check and radio indicators, drawn in the
// theme's shades of the face, hardly stand out from it; their edges then take
// the text colour. A light theme, where the shadow edge stands out, is left as
// it is.
class QAbstractButton;

void KeepIndicatorVisible(QAbstractButton& button);
