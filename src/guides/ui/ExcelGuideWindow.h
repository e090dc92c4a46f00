#pragma once

#include "guides/ExcelGuideCore.h"

#include <QDialog>
#include <QPixmap>
#include <QSqlDatabase>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class GuideFieldPicker;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class Workbook;

// What a guide needs of the main window.
struct GuideHooks
{
    QSqlDatabase db;
    std::function<int()> project; // the current project
    std::function<QString()> corpId; // the directory the names are checked against
    std::function<void()> leavePreview; // the project view back to edit mode
    std::function<void()> reloadRecipients; // after rows were written
    std::function<void()> reloadMessage; // after the keyword was appended
    std::function<int()> memberCount; // the member tree's nodes
    std::function<QString()> storeMembers; // refills Temp_SendSMS; "" or an error
};

// The wizard frame shared by the content-distribution and the payslip guide: a workbook, the
// mapping of its columns, and a preview before the run.
class ExcelGuideWindow : public QDialog
{
    Q_OBJECT
public:
    void setBanner(const QPixmap &picture);
    void setFileName(const QString &file);
    void reset(); // every show starts on the file page
    void PreClick(); // "上一步"
    void NextClick(); // "下一步" / "完成"
    void CancelRunClick();
    int page() const { return m_page; }
    QString previewText() const;
    // The field lists: moving titles between "not taking part" and "taking part".
    void LToRClick();
    void RToLClick();
    void LToRAllClick();
    void RToLAllClick();
    void UpClick();
    void DownClick();
    QListWidget *objectFields() const { return m_object; }
    QListWidget *sourceFields() const { return m_source; }
    QComboBox *keyColumn() const { return m_key; }
    QComboBox *formatStyle() const { return m_style; }
    QComboBox *separator() const { return m_separator; }
    QCheckBox *zeroBox() const { return m_zero; }
    QCheckBox *digitsBox() const { return m_digitsBox; }
    QCheckBox *againBox() const { return m_again; }
    QSpinBox *digits() const { return m_digits; }
    QStackedWidget *pages() const { return m_pages; }

protected:
    ExcelGuideWindow(GuideHooks hooks, bool payslip, QWidget *parent);
    void showEvent(QShowEvent *event) override;

    virtual QString entryText(int column, const QString &title) const = 0;
    // Page 1 to 2: the checks before the preview; false stays.
    virtual bool checkMapping() = 0;
    // Page 2: the run after its question; false when it did not end the guide.
    virtual bool run() = 0;
    // After the header was read: false (after saying why) keeps the guide on the file page.
    virtual bool acceptHeader() { return true; }
    // The preview page's text, from the row-2 samples.
    virtual QString preview() const;

    ExcelGuide::FieldOptions fieldOptions() const;
    QList<int> chosenColumns() const;
    int keyColumnNumber() const;
    std::unique_ptr<Workbook> openBook();
    void showBusy(const QString &text, bool cancellable);
    void hideBusy();
    void setButtonsEnabled(bool on);
    // The run's frame: busy panel, buttons, failures shown; false when work failed.
    bool runGuarded(const QString &busyText, const std::function<void()> &work);
    // After a run that was not cancelled: the keyword, the closing message with the rows and
    // recipients that got nothing (and why) and the rows an early stop left unread.
    void finishRun(const QString &done, const QStringList &refused, const QString &refusedHeading,
                   const QString &stop);
    // With "再发一份" checked, asks whether members that have a tried row get a second one; true to go on.
    bool againConfirmed();
    bool again() const;
    static QStringList skippedLines(const QList<ExcelGuide::RefusedRow> &skipped);
    // Lets the window breathe during a run; false once cancelled.
    bool keepGoing(int done, int total, const QString &label);

    GuideHooks m_hooks;
    bool m_payslip;
    ExcelGuide::SheetHeader m_header;
    QStackedWidget *m_pages;
    QLabel *m_banner;
    QLineEdit *m_file;
    QComboBox *m_sheet;
    QLabel *m_keyLabel;
    QComboBox *m_key;
    GuideFieldPicker *m_picker;
    QListWidget *m_source; // the picker's lists
    QListWidget *m_object;
    QComboBox *m_type;
    QLabel *m_typeLabel;
    QComboBox *m_style;
    QComboBox *m_separator;
    QCheckBox *m_zero;
    QCheckBox *m_again; // a deliberate second copy for members the project has a tried row for
    QCheckBox *m_digitsBox;
    QSpinBox *m_digits;
    QFormLayout *m_optionsForm; // the distribution guide puts its rule and source on top
    QPlainTextEdit *m_preview;
    QWidget *m_busy;
    QLabel *m_tip;
    QProgressBar *m_progress;
    QPushButton *m_busyCancel;
    QPushButton *m_pre;
    QPushButton *m_next;
    QPushButton *m_cancel;
    int m_page = 0;
    bool m_cancelled = false;

private:
    bool checkFile();
    bool readHeader();
    void showPage(int page);
};
