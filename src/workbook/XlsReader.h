#pragma once

#include "workbook/Workbook.h"

// Legacy .xls (BIFF8 inside a compound file); only the active sheet is kept.
class XlsReader : public Workbook
{
public:
    XlsReader(const QString &path, const WorkbookLimits &limits);
};
