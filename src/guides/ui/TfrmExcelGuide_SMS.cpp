/*
 * Sets up the Excel content-distribution guide, which matches worksheet rows to recipients by a
 * key column under a chosen rule and adds the chosen columns to them. The constructor inserts
 * three combo boxes at the top of the options form: the match rule, the source (pending list or
 * member list), and a third box whose label and items follow the source through sourceChanged.
 * checkMapping validates the chosen source, and run gathers every option into DistributionOptions
 * for ExcelGuide::Distribute, called inside runGuarded.
 */
#include "guides/ui/TfrmExcelGuide_SMS.h"

#include "data/ActionGuard.h"
#include "data/Prompt.h"
#include "data/TextHelpers.h"
#include "link/TextError.h"
#include "workbook/Workbook.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>

TfrmExcelGuide_SMS::TfrmExcelGuide_SMS(GuideHooks hooks, QWidget *parent)
    : ExcelGuideWindow(std::move(hooks), false, parent)
{
    setObjectName(QStringLiteral("TfrmExcelGuide_SMS"));
    setWindowTitle(tr("Excel-内容分配向导"));
    QWidget *box = m_type->parentWidget();
    m_if = new QComboBox(box);
    m_if->setObjectName(QStringLiteral("_IF"));
    m_if->addItems({tr("等于"), tr("包含"), tr("不包含"), tr("包含(反向)"), tr("不包含(反向)")});
    m_optionsForm->insertRow(0, tr("匹配:"), m_if);
    m_fromSource = new QComboBox(box);
    m_fromSource->setObjectName(QStringLiteral("_FromSource"));
    m_fromSource->addItems({tr("待发列表"), tr("成员列表")});
    m_optionsForm->insertRow(1, tr("来源:"), m_fromSource);
    m_type2Label = new QLabel(tr("限定"), box);
    m_type2 = new QComboBox(box);
    m_type2->setObjectName(QStringLiteral("_type2"));
    m_optionsForm->insertRow(2, m_type2Label, m_type2);
    // Changing the index from 0 to 1 fires the connected handler, and the direct call below fills
    // the third box without relying on that signal.
    connect(m_fromSource, &QComboBox::currentIndexChanged, this, Guarded([this] { sourceChanged(); }));
    m_fromSource->setCurrentIndex(1);
    sourceChanged();
    reset();
}

void TfrmExcelGuide_SMS::sourceChanged()
{
    m_type2->clear();
    // The member source offers three restriction items, while the pending source offers one
    // "default" item; both branches add items, so index 0 is valid afterwards.
    if (m_fromSource->currentIndex() == 1) {
        m_type2Label->setText(tr("限定"));
        m_type2->addItems({tr("成员"), tr("部门"), tr("所有")});
    } else {
        m_type2Label->setText(tr("方式"));
        m_type2->addItem(tr("默认"));
    }
    m_type2->setCurrentIndex(0);
}

// Entries show the bare title without a column number, unlike the payslip and custom guides.
QString TfrmExcelGuide_SMS::entryText(int, const QString &title) const
{
    return title;
}

bool TfrmExcelGuide_SMS::checkMapping()
{
    Prompt &prompt = Prompt::instance();
    if (m_object->count() == 0) {
        prompt.warning(tr("Excel-内容分配向导"), tr("参与分配字段 未选择"));
        return false;
    }
    // The pending source needs at least one recipient and no repeated names; the member source
    // only needs members, and is checked only when the memberCount hook is set.
    if (m_fromSource->currentIndex() == 0) {
        const int project = m_hooks.project();
        if (ExcelGuide::PendingCount(m_hooks.db, project) == 0) {
            prompt.warning(tr("提示"), tr("请先在<待发列表>中添加收信人"));
            m_fromSource->setFocus();
            return false;
        }
        const QString duplicate = ExcelGuide::DuplicatePendingName(m_hooks.db, project);
        if (!duplicate.isEmpty()) {
            prompt.warning(tr("提示"), tr("<待发列表>存在重复收信人:") + duplicate);
            return false;
        }
    } else if (m_hooks.memberCount && m_hooks.memberCount() == 0) {
        prompt.warning(tr("提示"), tr("成员列表中无任何成员，请刷新或获取成员."));
        return false;
    }
    return true;
}

bool TfrmExcelGuide_SMS::run()
{
    if (!Prompt::instance().question(tr("提示"), tr("是否开始对Excel文件的内容进行分配?")))
        return false;
    if (!againConfirmed())
        return false;
    ExcelGuide::DistributionOptions o;
    o.again = again();
    o.keyColumn = keyColumnNumber();
    o.columns = chosenColumns();
    o.fields = fieldOptions();
    o.rule = m_if->currentIndex();
    o.source = m_fromSource->currentIndex();
    o.restriction = m_type2->currentIndex();
    o.append = m_type->currentIndex() == 1;
    const bool ran = runGuarded(tr("正在分配Excel内容..."), [&] {
        // Storing members happens inside the guarded block, so its failure is thrown as TextError
        // and handled by runGuarded like any other run error.
        if (o.source == 1 && m_hooks.storeMembers) {
            const QString error = m_hooks.storeMembers();
            if (!error.isEmpty())
                throw TextError(tr("出错：成员处理失败,请刷新后重试.\r\nInfo:") + error);
        }
        const auto book = openBook();
        m_result = ExcelGuide::Distribute(
            *book, o, m_hooks.db, m_hooks.project(), m_hooks.corpId(), [this](int done, int total) {
                // With 40 of 200 rows compared, the progress text reads "对比数据: 40/200".
                return keepGoing(done, total, tr("对比数据: %1/%2").arg(done).arg(total));
            });
    });
    if (!ran)
        return false;
    // Refused recipients and skipped rows share one list; StopText gets the key column here, where
    // the payslip and custom guides pass 1.
    finishRun(tr("已完成Excel文件内容的分配，请确认.\r\n如需调整{附加消息内容}在消息正文的位置，"
                 "请至消息改变关键字：{附加消息内容}　位置即可"),
              ExcelGuide::RefusedLines(m_result.refused + m_result.skipped), tr("以下收信人或行未分配:"),
              ExcelGuide::StopText(m_result.stopRow, keyColumnNumber(), m_result.rowsAfterStop));
    return true;
}
