#include "guides/ui/TfrmExcelGuide_SMS_Pay.h"

#include "data/ActionGuard.h"
#include "data/Prompt.h"
#include "data/TextHelpers.h"
#include "link/TextError.h"
#include "workbook/Workbook.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>

TfrmExcelGuide_SMS_Pay::TfrmExcelGuide_SMS_Pay(GuideHooks hooks, QWidget *parent)
    : ExcelGuideWindow(std::move(hooks), true, parent)
{
    setObjectName(QStringLiteral("TfrmExcelGuide_SMS_Pay"));
    setWindowTitle(tr("Excel-工资条处理向导"));
    reset();
}

QString TfrmExcelGuide_SMS_Pay::entryText(int column, const QString &title) const
{
    return tr("第") + QString::number(column) + tr("列.") + title;
}

bool TfrmExcelGuide_SMS_Pay::checkMapping()
{
    Prompt &prompt = Prompt::instance();
    if (m_object->count() == 0) {
        prompt.warning(tr("提示"), tr("\"生成后工资条字段\" 未选择"));
        return false;
    }
    if (m_key->currentIndex() < 0) {
        prompt.warning(tr("提示"), tr("选择\"收信人名称所在列\"."));
        m_key->setFocus();
        return false;
    }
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
    const bool ran = runGuarded(tr("正在处理Excel文件..."), [&] {
        const auto book = openBook();
        m_plan = ExcelGuide::PlanPayslips(*book, keyColumnNumber(), chosenColumns(), fieldOptions(),
                                          m_hooks.db, m_hooks.corpId());
        const int total = int(m_plan.slips.size());
        m_written = ExcelGuide::WritePayslips(m_hooks.db, m_hooks.project(), m_plan.slips, [&](int n) {
            const int ordinal = n < total ? m_plan.slips[n].row - 1 : n;
            return keepGoing(n, total, tr("正在处理中...\r\n(第%1份工资条)").arg(ordinal));
        });
    });
    if (!ran)
        return false;
    finishRun(
        tr("完成处理，请确认.\r\n如需调整附加消息内容在消息正文的位置，请至短信改变关键字：{消息附加内容}"
           "　位置即可"),
        ExcelGuide::RefusedLines(m_plan.refused), tr("以下%1行未生成工资条:").arg(m_plan.refused.size()),
        ExcelGuide::StopText(m_plan.stopRow, 1, m_plan.rowsAfterStop));
    return true;
}
