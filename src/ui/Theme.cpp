/*
 * Gives the main window one style sheet for its menus, tool bars, tool buttons, the named tab pane
 * and the status bar. It also maps the image indices of the menu table to standard icons of the
 * current application style.
 */
#include "ui/Theme.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QWidget>

void ApplyColourScheme(QWidget *window)
{
    // The sheet is set on the window and cascades to its children; a later setStyleSheet call on
    // the same window replaces this whole sheet rather than adding to it.
    window->setStyleSheet(
        QStringLiteral("QMenu { background: rgb(246,246,246); border: 1px solid rgb(200,200,200); }"
                       "QMenu::item { padding: 4px 24px 4px 28px; }"
                       "QMenu::item:selected { background: rgb(206,255,177); border: 1px solid "
                       "rgb(112,214,53); color: black; }"
                       "QMenu::separator { height: 1px; background: rgb(233,238,238); margin: 3px 6px; }"
                       "QToolBar { background: rgb(242,242,242); border: none; spacing: 2px; }"
                       "QToolButton { padding: 3px 6px; border: 1px solid transparent; }"
                       "QToolButton:hover, QToolButton:pressed, QToolButton:checked {"
                       " background: rgb(206,255,177); border: 1px solid rgb(112,214,53); }"
                       "QTabWidget#_MenuPanelSMS::pane { border: 1px solid rgb(58,110,165); }"
                       "QMainWindow, QStatusBar { background: rgb(242,242,242); }"));
}

QIcon NavigationIcon(int imageIndex)
{
    QStyle *style = QApplication::style();
    // Several indices share one icon: 1 and 2 both give the folder icon, and 80 to 83 all give the
    // list-view icon.
    switch (imageIndex) {
    case 0:
        return style->standardIcon(QStyle::SP_ComputerIcon);
    case 1:
    case 2:
        return style->standardIcon(QStyle::SP_DirIcon);
    case 3:
        return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    case 5:
        return style->standardIcon(QStyle::SP_FileIcon);
    case 6:
        return style->standardIcon(QStyle::SP_DialogApplyButton);
    case 20:
        return style->standardIcon(QStyle::SP_FileDialogContentsView);
    case 21:
        return style->standardIcon(QStyle::SP_FileDialogInfoView);
    case 46:
        return style->standardIcon(QStyle::SP_DriveNetIcon);
    case 47:
        return style->standardIcon(QStyle::SP_DialogYesButton);
    case 80:
    case 81:
    case 82:
    case 83:
        return style->standardIcon(QStyle::SP_FileDialogListView);
    // An index without a case, such as 4 or 7, gives a null icon, so that item shows no image.
    default:
        return QIcon();
    }
}
