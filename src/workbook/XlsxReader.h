#pragma once

#include "workbook/Workbook.h"

// .xlsx: the zip parts read with QuaZip and QXmlStreamReader; only the active sheet is kept.
struct XlsxStyle
{
    quint16 format = 0;
    bool date = false;
};

class XlsxReader : public Workbook
{
public:
    XlsxReader(const QString &path, const WorkbookLimits &limits);

private:
    void scanSheet(const QByteArray &xml, const QList<XlsxStyle> &styles, bool date1904);
};
