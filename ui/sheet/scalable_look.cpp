/*
 * Swaps the look's font and leaves its two colours as given.
 */
#include "ui/sheet/scalable_look.h"

#include "ui/sheet/app_font.h"

DiagramLook ScalableLook(const DiagramLook& Look) {
    DiagramLook scalable = Look;
    scalable.Font = AppScalableFont(8);
    return scalable;
}
