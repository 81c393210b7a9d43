// Kept apart from Const.cpp so that code which never asks for the kind bound does not pull in
// the unit static table.
#include "tables/ConstUnitLevel.h"

#include "tables/Table_zorbitStatic.h"

int Const::MaxUnitLevel() {
    static const int value = static_cast<int>(Table_zorbitStatic::Rows().Count()) + 1;
    return value;
}
