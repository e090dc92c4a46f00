/*
 * Shows one picture file in a modal dialog. The constructor loads the file into a label inside a
 * scroll area and sizes the window around it. showPicture builds such a dialog on the stack and
 * runs it until it is closed.
 */
#include "messaging/ui/TfrmPictureView.h"

#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

TfrmPictureView::TfrmPictureView(const QString &file, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmPictureView"));
    setWindowTitle(tr("图片预览"));
    auto *layout = new QVBoxLayout(this);
    auto *scroll = new QScrollArea(this);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto *picture = new QLabel(scroll);
    picture->setObjectName(QStringLiteral("Image1"));
    const QPixmap pm(file);
    picture->setPixmap(pm);
    scroll->setWidget(picture);
    layout->addWidget(scroll);
    // The upper bound is 80% of the screen's free area. Before the dialog has a screen it falls
    // back to 1024x768.
    const QSize avail = screen() ? screen()->availableSize() * 0.8 : QSize(1024, 768);
    // Picture plus 30 px on each side, capped by avail and never below 360x240. For a 2000x100
    // image on a 1920x1040 area: 2060x160 is bounded to 1536x160, then expanded to 1536x240.
    resize(pm.size().grownBy(QMargins(30, 30, 30, 30)).boundedTo(avail).expandedTo(QSize(360, 240)));
}

void TfrmPictureView::showPicture(const QString &file, QWidget *parent)
{
    TfrmPictureView view(file, parent);
    view.exec();
}
