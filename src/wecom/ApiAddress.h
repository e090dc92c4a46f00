#pragma once

#include <QString>

class QSqlQuery;

// The WeCom API base address: setting 2007, else the public API. CORVANE_WECOM_API, when set,
// overrides both (to try the program against wecom-sim).
QString WeComApiBase(QSqlQuery &query);
// The picture host of news pictures: setting 2008 or CORVANE_PICTURE_HOST; empty when none.
QString PictureHostBase(QSqlQuery &query);

// Adds the CA certificates of setting 2009 (or CORVANE_API_CA_FILE) to those every HTTPS request
// trusts, once per file; certificates stay verified. False when a named file gave no certificate.
bool ApplyApiCaFile(QSqlQuery &query);
