/*
 * Runs the last step of the picture and file guide. It checks that the chosen source has
 * recipients or members, stores members when needed, and asks AttachmentGuide::PlanAttachments for
 * a plan that matches the chosen files to recipients. Up to four confirmations follow, and nothing
 * is written until every one is accepted. Only then are the wizard buttons disabled and
 * WriteAttachments called; its progress callback updates the labels, pumps events and returns
 * false once m_cancelled is set. Recipients are reloaded after success, failure or cancel alike.
 */
#include "guides/ui/TfrmAttachmentGuide.h"

#include "data/Prompt.h"
#include "link/TextError.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

// The run of the picture and file guide: checks, questions, then the files written per recipient.

bool TfrmAttachmentGuide::run()
{
    Prompt &prompt = Prompt::instance();
    const AttachmentGuide::Options o = options();
    const int project = m_hooks.project();
    // Source 0 compares against the untried recipients, so an empty set leaves nothing to match,
    // and focus returns to the source box.
    if (o.source == 0 && AttachmentGuide::UntriedCount(m_hooks.db, project) == 0) {
        prompt.warning(tr("提示"), tr("选择对比来源为:\"待发列表\",\"待发件列表\"不能为空."));
        _FromSource->setFocus();
        return false;
    }
    // The memberCount hook is optional: when it is unset, the empty-member check is skipped rather
    // than failing.
    if (o.source == 1 && m_hooks.memberCount && m_hooks.memberCount() == 0) {
        prompt.warning(tr("提示"), tr("成员列表中无任何成员，请刷新或获取成员."));
        return false;
    }
    // Members are stored before planning, so the plan reads the stored set; any non-empty error
    // string ends the run.
    if (o.source == 1 && m_hooks.storeMembers) {
        if (const QString error = m_hooks.storeMembers(); !error.isEmpty()) {
            prompt.error(tr("错误"), tr("出错：成员处理失败,请刷新后重试.\r\nInfo:") + error);
            return false;
        }
    }
    AttachmentGuide::Plan plan;
    // A planning failure arrives as TextError and ends the run with its text before anything is
    // written.
    try {
        plan = AttachmentGuide::PlanAttachments(m_hooks.db, project, m_hooks.corpId(), m_chosen, o);
    } catch (const TextError &e) {
        prompt.error(tr("错误"), e.text());
        return false;
    }
    if (o.again
        && !prompt.question(tr("提示"),
                            tr("已勾选\"再发一份\": 本方案中已发送过(或发送失败、结果未知)的成员"
                               "将再添加一行收信人, 发送时会再收到一份.\r\n\r\n确定要再发一份吗?")))
        return false;
    QStringList refused;
    // Refused and skipped rows go into one list, and only its first 20 entries appear in the
    // notice, which is shown both when nothing is shared and after the write.
    for (const ExcelGuide::RefusedRow &r : std::as_const(plan.refused))
        refused << r.name + QStringLiteral(": ") + r.reason;
    for (const ExcelGuide::RefusedRow &r : std::as_const(plan.skipped))
        refused << r.name + QStringLiteral(": ") + r.reason;
    const QString refusedText = refused.isEmpty() ? QString()
                                                  : QStringLiteral("\r\n\r\n") + tr("以下收信人未分配:")
            + QStringLiteral("\r\n") + refused.mid(0, 20).join(QStringLiteral("\r\n"));
    if (plan.shares.isEmpty()) {
        prompt.warning(tr("提示"), tr("没有收信人的名称与所选文件的文件名相符, 未作分配.") + refusedText);
        return false;
    }
    // A short name inside longer file names may take someone else's file: show who gets how many.
    if (plan.askSeveral) {
        QStringList counts = AttachmentGuide::ShareCounts(plan);
        if (counts.size() > 30)
            counts = counts.mid(0, 30) << tr("…共%1位").arg(counts.size());
        if (!prompt.question(
                tr("提示"),
                tr("按\"%1\"对比, 名称只有一两个字的收信人可能得到别人的文件. 各收信人将得到的文件数:")
                        .arg(_IF->currentText())
                    + QStringLiteral("\r\n") + counts.join(QStringLiteral("\r\n"))
                    + QStringLiteral("\r\n\r\n") + tr("有收信人将得到多个文件, 是否继续?")))
            return false;
    }
    // The counts come straight from the plan: with 12 shares and 3 recipients without a file, it
    // asks about 12 and 3.
    if (!prompt.question(tr("提示"),
                         tr("将分配给%1位收信人, %2位收信人没有相符的文件.")
                                 .arg(plan.shares.size())
                                 .arg(plan.without.size())
                             + QStringLiteral("\r\n") + tr("是否开始分配?")))
        return false;
    if (o.source == 1 && !plan.toClear.isEmpty()) {
        // The list of pending recipients to clear is cut to 20 names, and past 20 a total such as
        // "…共25位" is appended.
        QStringList names = plan.toClear.mid(0, 20);
        if (plan.toClear.size() > 20)
            names << tr("…共%1位").arg(plan.toClear.size());
        if (!prompt.question(
                tr("提示"),
                tr("选择来源为[成员列表]时，必须先清空[待发列表]，是否清空？") + QStringLiteral("\r\n")
                    + tr("将删除%1位未发送过的收信人及其附加内容 (已发送和发送失败的收信人保留):")
                          .arg(plan.toClear.size())
                    + QStringLiteral("\r\n") + names.join(QStringLiteral(", "))))
            return false;
    }

    if (m_hooks.leavePreview)
        m_hooks.leavePreview();
    m_cancelled = false;
    m_progress->setValue(0);
    m_busy->show();
    _Pre->setEnabled(false);
    _Next->setEnabled(false);
    _Cancel->setEnabled(false);
    QString failure;
    try {
        m_result = AttachmentGuide::WriteAttachments(
            m_hooks.db, project, plan, m_chosen, o, [&](int done, int total) {
                // done indexes plan.shares, so the callback relies on it staying below the share
                // count; the labels show the share's key and the name of its first chosen file.
                const AttachmentGuide::Share &s = plan.shares[done];
                m_nameLabel->setText(s.key);
                m_progressFile->setText(m_chosen[s.files.first()].name);
                // qMax keeps a zero total from dividing by zero; done 3 of total 12 gives 25.
                m_progress->setValue(qRound(done * 100.0 / qMax(total, 1)));
                // Processing events lets the cancel action set m_cancelled, and returning false
                // asks WriteAttachments to stop.
                QApplication::processEvents();
                return !m_cancelled;
            });
    } catch (const TextError &e) {
        failure = e.text();
    }
    // The reload runs even after a failure or a cancel, so the list shows whatever was written
    // before the stop.
    if (m_hooks.reloadRecipients)
        m_hooks.reloadRecipients();
    // A cancelled run returns true here, skipping the re-enabled buttons, the hidden busy view and
    // both result messages.
    if (m_cancelled)
        return true;
    m_busy->hide();
    _Pre->setEnabled(true);
    _Next->setEnabled(true);
    _Cancel->setEnabled(true);
    if (!failure.isEmpty()) {
        prompt.error(tr("错误"), failure);
        return false;
    }
    QString done = tr("已完成分配，请确认");
    if (!plan.without.isEmpty())
        done += QStringLiteral("\r\n\r\n") + tr("%1位收信人没有相符的文件.").arg(plan.without.size());
    prompt.information(tr("提示"), done + refusedText);
    return true;
}
