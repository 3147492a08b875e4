// Being written: an empty body keeps the tree linking until it lands.
#include "ui/proc.h"

void FillDeviationList(std::uint8_t, std::uint8_t, std::uint8_t) {}
void FillGradeList(std::uint8_t, std::uint8_t, std::uint8_t, const std::string&) {}
void FillBaseFieldList(std::uint8_t, std::uint8_t) {}
void FillMatingFieldList(std::uint8_t, std::uint8_t) {}
void FillGeneralClassList() {}
