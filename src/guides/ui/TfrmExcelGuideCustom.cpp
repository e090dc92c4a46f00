/*
 * Configures the shared Excel guide window for the custom-style mode: each worksheet row becomes a
 * recipient, and each column title becomes a {title} keyword in the message. The constructor hides
 * the field-list, style and separator controls of ExcelGuideWindow and turns the participating
 * list into a keyword display that is refreshed when page 1 appears. acceptHeader trims the titles
 * and cuts them at the first blank one, keeping the sample lists the same length, before
 * ExcelGuide::CustomTitleProblem vets them. run plans rows with ExcelGuide::PlanCustom, writes
 * them through WriteRecipients inside runGuarded, then reports escaped cells, the stop row and
 * refused rows.
 */
#include "guides/ui/TfrmExcelGuideCustom.h"

#include "data/Prompt.h"
#include "workbook/Workbook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>

TfrmExcelGuideCustom::TfrmExcelGuideCustom(GuideHooks hooks, QWidget *parent)
    : ExcelGuideWindow(std::move(hooks), true, parent)
{
    setObjectName(QStringLiteral("TfrmExcelGuideCustom"));
    setWindowTitle(tr("Excel-自定义样式处理向导"));
    if (auto *memo = findChild<QLabel *>(QStringLiteral("_Memo")))
        memo->setText(
            tr("功能描述:从Excel文件，按规则生成工资条文件，并分配到每个收件人中附件中\n\n"
               "每一行成为一个收信人, 每一列的标题成为消息的关键字: 消息中的{标题}换成该收信人这一列的值"
               " (例如标题为姓名和工资时, 消息可写{姓名}和{工资}).\n"
               "第1行为标题行, 标题不能重复; 数据从第2行开始, 第1列为空的行结束处理."));
    // Every column takes part in its own keyword: no field lists, styles or separators.
    for (const char *name :
         {"_ExcelSourceField", "_LabelSource", "_LToR", "_LToRAll", "_RToL", "_RToLAll", "_Up", "_Down"})
        if (auto *w = findChild<QWidget *>(QLatin1String(name)))
            w->hide();
    // The participating list shows the keywords the columns become, and moves nothing.
    if (auto *label = findChild<QLabel *>(QStringLiteral("_LabelObject")))
        label->setText(tr("消息中可使用的关键字:"));
    // A null receiver and slot drop every handler of the double-click, whoever connected it, and
    // NoSelection keeps items from being picked.
    disconnect(m_object, &QListWidget::itemDoubleClicked, nullptr, nullptr);
    m_object->setSelectionMode(QAbstractItemView::NoSelection);
    // The keywords are rewritten each time page 1 becomes current; the loop stops at the shorter
    // of the list and the titles, so any extra items keep their text.
    connect(m_pages, &QStackedWidget::currentChanged, this, [this](int page) {
        if (page != 1)
            return;
        for (int i = 0; i < m_object->count() && i < m_header.titles.size(); ++i)
            m_object->item(i)->setText(QLatin1Char('{') + m_header.titles[i] + QLatin1Char('}'));
    });
    // Hiding whole form rows, rather than only the widgets, hides their labels as well.
    for (QWidget *w : {static_cast<QWidget *>(m_type), static_cast<QWidget *>(m_style),
                       static_cast<QWidget *>(m_separator), static_cast<QWidget *>(m_zero)})
        m_optionsForm->setRowVisible(w, false);
    if (auto *box = qobject_cast<QGroupBox *>(m_type->parentWidget()))
        box->setTitle(tr("1.定义Excel收件人姓名及邮箱地址"));
    auto *hint =
        new QLabel(tr("每一行的各列都保存为该收信人的关键字, 发送时消息中的{标题}换成该收信人这一列的值.\n\n"
                      "勾选保留小数时, 带小数点的数值保留所设的小数位数, 百分比按其格式的小数位数显示."),
                   m_type->parentWidget());
    hint->setWordWrap(true);
    m_optionsForm->addRow(hint);
    reset();
}

QString TfrmExcelGuideCustom::entryText(int column, const QString &title) const
{
    // Column 3 titled Name shows as "第3列.Name".
    return tr("第") + QString::number(column) + tr("列.") + title;
}

bool TfrmExcelGuideCustom::acceptHeader()
{
    // The titles end at the first blank one; each title's keyword is the title trimmed.
    qsizetype n = 0;
    // For titles " Name ", "Pay", "", "Note", the result is "Name" and "Pay"; Note is dropped even
    // though it has a title, because the first blank title ends the list.
    while (n < m_header.titles.size() && !m_header.titles[n].trimmed().isEmpty()) {
        m_header.titles[n] = m_header.titles[n].trimmed();
        ++n;
    }
    // The sample lists are cut to the same count so that preview and the keyword list can index
    // them in step with titles.
    m_header.titles.resize(n);
    m_header.sampleValues.resize(n);
    m_header.sampleFormats.resize(n);
    m_header.sampleIsText.resize(n);
    m_header.hidden.resize(n);
    const QString problem = ExcelGuide::CustomTitleProblem(m_header.titles);
    if (problem.isEmpty())
        return true;
    Prompt::instance().warning(tr("提示"), problem);
    return false;
}

bool TfrmExcelGuideCustom::checkMapping()
{
    // Only the recipient-name column is required here; no participating-field check is made, since
    // every column becomes a keyword.
    if (m_key->currentIndex() < 0) {
        Prompt::instance().warning(tr("提示"), tr("请先选择\"收信人名称所在列\""));
        m_key->setFocus();
        return false;
    }
    return true;
}

QString TfrmExcelGuideCustom::preview() const
{
    QString text = tr("消息中可使用的关键字 (括号中为第2行的值):") + QLatin1Char('\n');
    // Each keyword is shown with its row-2 sample, formatted by CustomValue with the current
    // decimal settings; value(i) yields false when sampleIsText is shorter than titles.
    for (int i = 0; i < m_header.titles.size(); ++i)
        text += QLatin1Char('{') + m_header.titles[i] + QStringLiteral("}  (")
            + ExcelGuide::CustomValue(m_header.sampleValues[i], m_header.sampleFormats[i],
                                      m_digitsBox->isChecked(), m_digits->value(),
                                      m_header.sampleIsText.value(i))
            + QStringLiteral(")\n");
    return text;
}

bool TfrmExcelGuideCustom::run()
{
    Prompt &prompt = Prompt::instance();
    if (!prompt.question(tr("提示"), tr("是否开始处理?")))
        return false;
    // A false result from againConfirmed ends the run before the workbook is opened or anything is
    // written.
    if (!againConfirmed())
        return false;
    // m_written is cleared first, so a run that fails inside runGuarded reports zero rather than
    // the previous run's count.
    m_written = 0;
    const QString busy = tr("正在处理中") + QStringLiteral("...");
    const bool ran = runGuarded(busy, [&] {
        const auto book = openBook();
        m_plan = ExcelGuide::PlanCustom(*book, keyColumnNumber(), m_digitsBox->isChecked(), m_digits->value(),
                                        m_hooks.db, m_hooks.corpId());
        const QList<ExcelGuide::Payslip> &rows = m_plan.rows.slips;
        const int total = int(rows.size());
        const ExcelGuide::WriteOutcome out = ExcelGuide::WriteRecipients(
            m_hooks.db, m_hooks.project(), m_hooks.corpId(), rows,
            [&](int n) {
                // The progress text shows the slip's worksheet row minus one, its ordinal under
                // the title row; a slip from row 5 shows as 4, and once n reaches total, n itself
                // is shown.
                const int ordinal = n < total ? rows[n].row - 1 : n;
                return keepGoing(n, total,
                                 busy + QStringLiteral("\r\n(") + tr("第") + QStringLiteral(" ")
                                     + QString::number(ordinal) + QStringLiteral(" ") + tr("份工资条)"));
            },
            again());
        m_written = out.written;
        // Rows that WriteRecipients skipped are added to the plan's refused rows, so one report
        // lists both.
        m_plan.rows.refused += out.skipped;
    });
    if (!ran)
        return false;
    // After a cancel the run returns true without the result message or the re-enabled buttons.
    if (m_cancelled)
        return true;
    hideBusy();
    setButtonsEnabled(true);
    QStringList notes;
    if (!m_plan.escaped.isEmpty())
        notes << tr("以下单元格中的{/}已写作{／}:") + QStringLiteral("\r\n")
                + m_plan.escaped.join(QStringLiteral("\r\n"));
    // StopText gets column 1 because in this mode the rows end at the first one whose first column
    // is blank.
    if (const QString stop = ExcelGuide::StopText(m_plan.rows.stopRow, 1, m_plan.rows.rowsAfterStop);
        !stop.isEmpty())
        notes << stop;
    if (!m_plan.rows.refused.isEmpty())
        notes << tr("以下%1行未生成:").arg(m_plan.rows.refused.size()) + QStringLiteral("\r\n")
                + ExcelGuide::RefusedLines(m_plan.rows.refused).join(QStringLiteral("\r\n"));
    const QString more =
        notes.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + notes.join(QStringLiteral("\r\n\r\n"));
    // With zero written, a warning points at the first column; otherwise the count is reported.
    // Both messages carry the notes.
    if (m_written == 0)
        prompt.warning(tr("提示"),
                       tr("没有生成任何数据.\r\n请检查一下Excel内容:第1列第1行单元格值,该列值不能为空，"
                          "如遇到空时，表示到此行为止.")
                           + more);
    else
        prompt.information(tr("提示"),
                           tr("处理完毕,") + tr("(共生成 ") + QString::number(m_written) + QStringLiteral(" ")
                               + tr(" 份工资条)") + QStringLiteral("\r\n")
                               + tr("(可在切换到预览模式下查看处理效果)") + more);
    return true;
}
