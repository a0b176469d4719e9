/*
 * Resolves a caption when read; a stored empty text still counts as set.
 */
#include "ui/windows/TipsData.h"

#include "script/LanUtil.h"

std::string TipsData::Caption::get() const { return stored_ ? *stored_ : LanUtil::getValue(langId_); }
