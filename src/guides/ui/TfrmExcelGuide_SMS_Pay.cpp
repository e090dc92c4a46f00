/*
 * Drives two modes of one Excel guide window, chosen by the tag. Tag 0 writes one payslip
 * recipient per row; any other tag imports rows into data fields and passes them to a sink instead
 * of writing recipients. The constructor adds a combo box for each import field, and applyMode
 * shows or hides those rows, the recipient-column picker and the type row whenever setTag changes
 * the mode. acceptHeader fills the field boxes from a new header and marks it fresh, so the next
 * visit to page 1 moves the field columns out of the content list. run branches to runImport or to
 * the payslip write.
 */
#include "guides/ui/TfrmExcelGuide_SMS_Pay.h"

#include "data/Prompt.h"
#include "data/TextHelpers.h"
#include "link/TextError.h"
#include "workbook/Workbook.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>

TfrmExcelGuide_SMS_Pay::TfrmExcelGuide_SMS_Pay(GuideHooks hooks, QWidget *parent)
    : ExcelGuideWindow(std::move(hooks), true, parent)
{
    setObjectName(QStringLiteral("TfrmExcelGuide_SMS_Pay"));
    setWindowTitle(tr("Excel-工资条处理向导"));
    // The import mode's fields, above the layout options; hidden for payslips.
    const QStringList captions = ExcelGuide::ImportFields::captions();
    // Names are matched to captions by position, so this array must have at least as many entries
    // as captions returns.
    static const char *const names[] = {"_StartTime", "_ExpireTime", "_DataKeyword",
                                        "_DataTitle", "_DataUserID", "_DataUserName"};
    for (int f = 0; f < captions.size(); ++f) {
        auto *label = new QLabel(captions[f] + QLatin1Char(':'), m_type->parentWidget());
        auto *box = new QComboBox(m_type->parentWidget());
        box->setObjectName(QLatin1String(names[f]));
        m_optionsForm->insertRow(f, label, box);
        m_fields << box;
        m_fieldLabels << label;
    }
    // The columns the fields took are not content too: on a new workbook they start on the left.
    connect(m_pages, &QStackedWidget::currentChanged, this, [this](int page) {
        // The fresh flag makes this move run once per header, so columns the user moves back later
        // stay where they are put.
        if (page != 1 || !m_freshHeader)
            return;
        m_freshHeader = false;
        const QList<int> fields = importColumns().all();
        // Walking backwards keeps takeItem from shifting indexes still to be visited, and
        // inserting each item at row 0 keeps the moved items in their original order.
        for (int i = m_object->count() - 1; i >= 0; --i)
            if (fields.contains(m_object->item(i)->data(Qt::UserRole).toInt()))
                m_source->insertItem(0, m_object->takeItem(i));
    });
    applyMode();
    reset();
}

bool TfrmExcelGuide_SMS_Pay::offered(int field) const
{
    // Public data belongs to nobody: no member fields.
    return importMode() && (field < 4 || m_tag != kPublicDataTag);
}

void TfrmExcelGuide_SMS_Pay::setTag(int tag)
{
    m_tag = tag;
    applyMode();
}

void TfrmExcelGuide_SMS_Pay::applyMode()
{
    // Called from the constructor and from every setTag, so the visible controls always follow the
    // current tag.
    const bool import = importMode();
    if (auto *memo = findChild<QLabel *>(QStringLiteral("_Memo")))
        memo->setVisible(!import);
    m_optionsForm->setRowVisible(m_type, !import);
    // The import names the member in its own fields, never by the recipient column.
    m_keyLabel->setVisible(!import);
    m_key->setVisible(!import);
    for (int f = 0; f < m_fields.size(); ++f)
        m_optionsForm->setRowVisible(m_fields[f], offered(f));
    if (auto *box = qobject_cast<QGroupBox *>(m_type->parentWidget()))
        box->setTitle(import ? tr("数据字段对应列") : tr("分配设置"));
    if (auto *label = findChild<QLabel *>(QStringLiteral("_LabelObject")))
        label->setText(import ? tr("消息内容字段:") : tr("生成后工资条字段:"));
}

QString TfrmExcelGuide_SMS_Pay::entryText(int column, const QString &title) const
{
    return tr("第") + QString::number(column) + tr("列.") + title;
}

bool TfrmExcelGuide_SMS_Pay::acceptHeader()
{
    // Payslip mode uses no field boxes, so the header is accepted as it is.
    if (!importMode())
        return true;
    // Each field offers every column; a column whose title names a field is chosen for it and
    // left out of the content.
    const ExcelGuide::ImportColumns suggested = ExcelGuide::ImportFields::suggest(m_header.titles);
    const QList<int> chosen = suggested.all();
    for (int f = 0; f < m_fields.size(); ++f) {
        QComboBox *box = m_fields[f];
        box->clear();
        box->addItem(tr("(不导入)"), 0);
        // Each item's data is its 1-based column, with 0 meaning not imported; three titles give
        // items with data 0, 1, 2 and 3.
        for (int c = 1; c <= m_header.titles.size(); ++c)
            box->addItem(entryText(c, m_header.titles[c - 1]), c);
        // chosen[f] serves as an item index, which lines up with the column number because item 0
        // is the not-imported entry and item c holds column c; it also needs at least one
        // suggestion per field.
        box->setCurrentIndex(offered(f) ? chosen[f] : 0);
    }
    m_freshHeader = true;
    return true;
}

ExcelGuide::ImportColumns TfrmExcelGuide_SMS_Pay::importColumns() const
{
    // A field that is not offered reports column 0, even if its box still holds a choice made
    // before the mode changed.
    const auto column = [this](int f) { return offered(f) ? m_fields[f]->currentData().toInt() : 0; };
    ExcelGuide::ImportColumns c;
    c.start = column(0);
    c.expire = column(1);
    c.tag = column(2);
    c.title = column(3);
    c.userId = column(4);
    c.userName = column(5);
    return c;
}

bool TfrmExcelGuide_SMS_Pay::checkMapping()
{
    Prompt &prompt = Prompt::instance();
    if (m_object->count() == 0) {
        prompt.warning(tr("提示"), tr("\"生成后工资条字段\" 未选择"));
        return false;
    }
    // The import checks its rows in its own preview, member names included.
    if (importMode())
        return true;
    if (m_key->currentIndex() < 0) {
        prompt.warning(tr("提示"), tr("选择\"收信人名称所在列\"."));
        m_key->setFocus();
        return false;
    }
    // The name check opens the workbook, so a busy notice covers it, and a WorkbookError hides the
    // notice before the error is shown.
    showBusy(tr("正在检查收信人..."), false);
    int errors = 0;
    QStringList empty;
    try {
        empty = ExcelGuide::CheckNames(*openBook(), keyColumnNumber(), &errors);
    } catch (const WorkbookError &e) {
        hideBusy();
        prompt.error(tr("错误"), ExcelErrorText(e.message()));
        return false;
    }
    hideBusy();
    // Any error count fails the check; the list returned by CheckNames is shown as the sample of
    // bad entries.
    if (errors > 0) {
        prompt.warning(tr("提示"),
                       tr("检查出Excel文件中,收信人名称有误.请确认定义的<收信人名称所在列>是否正确.\r\n"
                          "以下是部分有错的内容:")
                           + QStringLiteral("\r\n") + empty.join(QStringLiteral("\r\n")));
        return false;
    }
    return true;
}

bool TfrmExcelGuide_SMS_Pay::run()
{
    if (!Prompt::instance().question(tr("提示"), tr("是否开始处理?")))
        return false;
    if (importMode())
        return runImport();
    if (!againConfirmed())
        return false;
    QList<ExcelGuide::RefusedRow> skipped;
    const bool ran = runGuarded(tr("正在处理Excel文件..."), [&] {
        const auto book = openBook();
        m_plan = ExcelGuide::PlanPayslips(*book, keyColumnNumber(), chosenColumns(), fieldOptions(),
                                          m_hooks.db, m_hooks.corpId());
        const int total = int(m_plan.slips.size());
        const ExcelGuide::WriteOutcome out = ExcelGuide::WriteRecipients(
            m_hooks.db, m_hooks.project(), m_hooks.corpId(), m_plan.slips,
            [&](int n) {
                // Slip n is reported by its worksheet row minus one, so a slip from row 5 shows as
                // the 4th; once n reaches total, n itself is shown.
                const int ordinal = n < total ? m_plan.slips[n].row - 1 : n;
                return keepGoing(n, total, tr("正在处理中...\r\n(第%1份工资条)").arg(ordinal));
            },
            again());
        m_written = out.written;
        skipped = out.skipped;
    });
    if (!ran)
        return false;
    finishRun(
        tr("完成处理，请确认.\r\n如需调整附加消息内容在消息正文的位置，请至短信改变关键字：{附加消息内容}"
           "　位置即可"),
        ExcelGuide::RefusedLines(m_plan.refused + skipped),
        tr("以下%1行未生成工资条:").arg(m_plan.refused.size() + skipped.size()),
        ExcelGuide::StopText(m_plan.stopRow, 1, m_plan.rowsAfterStop));
    return true;
}

bool TfrmExcelGuide_SMS_Pay::runImport()
{
    QList<ExcelGuide::ImportedRow> rows;
    const bool ran = runGuarded(tr("正在处理Excel文件..."), [&] {
        const auto book = openBook();
        rows = ExcelGuide::ReadImportRows(
            *book, importColumns(), chosenColumns(), fieldOptions(), [this](int done, int total) {
                // done is zero-based, so the first row read shows as 1.
                return keepGoing(done, total, tr("正在处理中...\r\n(第%1份工资条)").arg(done + 1));
            });
    });
    // A cancelled import returns false and hands nothing to the sink, whereas the write modes
    // return true after a cancel.
    if (!ran || m_cancelled)
        return false;
    hideBusy();
    setButtonsEnabled(true);
    // With no sink set, the rows read are dropped, and the finish message still appears.
    if (m_sink)
        m_sink(rows);
    Prompt::instance().information(tr("提示"), tr("完成处理，请确认."));
    return true;
}
