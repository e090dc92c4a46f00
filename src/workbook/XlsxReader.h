#pragma once

#include "workbook/Workbook.h"

// .xlsx: the zip parts read with QuaZip and QXmlStreamReader; only the active sheet is kept.
class XlsxReader : public Workbook
{
public:
    explicit XlsxReader(const QString &path);
};
