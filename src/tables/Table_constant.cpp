/*
 * Builds one empty row map on the first call and shares it.
 */
#include "tables/Table_constant.h"

const Table_constant::RowMap& Table_constant::Rows() {
    static const RowMap rows("Table_constant");
    return rows;
}
