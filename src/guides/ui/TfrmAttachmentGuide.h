#pragma once

#include "guides/AttachmentGuide.h"
#include "guides/ui/ExcelGuideWindow.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QTreeWidget;

// "图片&文件分配向导": the files whose names match a recipient's name become that recipient's
// pictures or files.
class TfrmAttachmentGuide : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAttachmentGuide(GuideHooks hooks, QWidget *parent = nullptr);
    void reset(); // every show starts on the file page with empty lists
    void addFiles(const QStringList &paths); // what the add button's dialog chose
    void addFolder(const QString &folder);
    void AddFileClick();
    void AddFolderClick();
    void SelectAllClick();
    void UnSelectAllClick();
    void ClearAllClick();
    void PreClick();
    void NextClick();
    void CancelRunClick();
    int page() const { return m_page; }
    QTreeWidget *fileList() const { return _AttachmentFile; }
    QTreeWidget *mappingList() const { return _ListView; }
    QComboBox *rule() const { return _IF; }
    QComboBox *fromSource() const { return _FromSource; }
    QComboBox *type() const { return _Type; }
    QCheckBox *againBox() const { return _chkAgain; }
    AttachmentGuide::Result lastResult() const { return m_result; }

private:
    void sourceChanged();
    void showPage(int page);
    void updateFileLabel();
    void addEntries(const QList<AttachmentGuide::FileEntry> &files);
    // Names the files the list did not take, and why.
    void tellLeftOut(const QString &heading, const QList<AttachmentGuide::LeftOut> &leftOut);
    QString mediaKind() const;
    bool checkFiles();
    bool run();
    AttachmentGuide::Options options() const;

    GuideHooks m_hooks;
    bool m_picture = false;
    QList<AttachmentGuide::FileEntry> m_chosen; // the files of _ListView, in order
    AttachmentGuide::Result m_result;
    int m_page = 0;
    bool m_cancelled = false;
    QStackedWidget *m_pages;
    QLabel *m_fileLabel;
    QToolButton *_AddFile;
    QTreeWidget *_AttachmentFile;
    QLabel *m_mappingLabel;
    QTreeWidget *_ListView;
    QComboBox *_IF;
    QComboBox *_FromSource;
    QLabel *m_typeLabel;
    QComboBox *_Type;
    QCheckBox *_chkAgain; // a deliberate second copy for members the project has a tried row for
    QLineEdit *_FILENAME;
    QWidget *m_busy;
    QLabel *m_nameLabel;
    QLabel *m_progressFile;
    QProgressBar *m_progress;
    QPushButton *_Pre;
    QPushButton *_Next;
    QPushButton *_Cancel;
};
