#pragma once

#include <QString>

namespace zelvio {

// Removes what writes killed before their last step left in the program folder beside kantovar.ini, kantovar.def
// and rwebupdate.ini, and in each skin's folder beside defskin.osw: the files the program writes.
void removeUnfinishedWrites(const QString& programDir);

} // namespace zelvio
