/*
 * Takes a task group and returns the row unchanged.
 */
#include "reward/taskcenter/LongTaskUI.h"

LongTaskUI& LongTaskUI::UpdateInfo(const RdmTaskGroup&) { return *this; }
