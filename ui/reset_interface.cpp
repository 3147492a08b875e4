// Being written: an empty body keeps the tree linking until it lands.
#include "ui/form1.h"
#include "ui/proc.h"

void ResetInterface() {}
