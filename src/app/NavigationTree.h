#pragma once

#include <QList>
#include <QString>

// The record every node of the navigation tree carries (menu code, or project or message id).
struct STRUMENU_NODE_DATA
{
    int code = 0;
    int parentCode = -1;
    QString caption;
    int imageIndex = -1;
    int stateImageIndex = -1;
    QString remark;
};

// One row of _MainMenu as the tree reads it.
struct MenuRow
{
    int nm = 0;
    int upperNm = -1;
    QString caption;
    int imageIndex = 0;
    int stateImageIndex = 0;
    bool isShowNm = false;
    QString remark;
};

// The built tree: nodes in display order of their siblings, children by index.
struct NavigationTree
{
    struct Node
    {
        STRUMENU_NODE_DATA data;
        QList<int> children;
        int parent = -1;
    };
    QList<Node> nodes;
    QList<int> roots;

    // Node indexes depth-first, as the tree shows them from top to bottom.
    QList<int> displayOrder() const;
};

namespace NavigationCodes {
enum : int {
    Root = 0,
    Server = 10,
    Projects = 1100,
    Messages = 1200,
    Guides = 1300,
    ExcelGuide = 1310,
    PayslipGuide = 1320,
    CustomGuide = 1330,
    AttachmentGuide = 1340,
    AddressBook = 9000,
    History = 9001,
};
enum : int { ImageOther = 5, ImageCurrent = 6, ImageServer = 46, ImageServerConnected = 47 };
} // namespace NavigationCodes

// Builds the tree from menu rows in OrderID order. Each row becomes a node whose caption is the
// root caption for code 0 (when rootCaption is given), else "code caption" when IsShowNM, else the
// caption. A node goes under the first node of its parent code; rows with an unknown parent, and
// rows whose parent chain leads back to themselves, stay at the top level.
NavigationTree BuildNavigationTree(const QList<MenuRow> &rows, const QString &rootCaption);

// Reads "Select NM,UpperNM,… from _MainMenu Where (CodeID=5 and IsDel=0) Or NM=0 Order by OrderID".
class QSqlDatabase;
QList<MenuRow> ReadLocalMenuRows(const QSqlDatabase &db);
// The server branch's rows the logged-in user may open, through the link.
QList<MenuRow> ReadServerMenuRows(qint64 userUniqid);
