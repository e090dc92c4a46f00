#pragma once

#include <QDialog>

// "图片预览": one picture, centred horizontally, closed with Esc.
class TfrmPictureView : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPictureView(const QString &file, QWidget *parent = nullptr);
    static void showPicture(const QString &file, QWidget *parent);
};
