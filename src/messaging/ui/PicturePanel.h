#pragma once

#include <QGroupBox>

class QLabel;
class QPushButton;

// A picture of a message (news picture, cover, background): what it shows, the file or address
// it refers to, and the commands that choose, remove or address it.
class PicturePanel : public QGroupBox
{
    Q_OBJECT
public:
    PicturePanel(const char *name, const QString &caption, bool withUrl, QWidget *parent);

    // Shows a reference: an address as a caption, a local file as its picture, a missing file
    // as its path (the reference is kept, so saving another change cannot lose it).
    void display(const QString &ref, bool addressesAllowed);
    void clear();

    QLabel *view = nullptr;
    QWidget *commands = nullptr;
    QPushButton *choose = nullptr;
    QPushButton *remove = nullptr;
    QPushButton *url = nullptr;
    QString reference;
    QString emptyCaption;

protected:
    // A double click on the picture chooses another while the commands are offered.
    bool eventFilter(QObject *watched, QEvent *event) override;
};
