<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ActionGuard</name>
    <message>
        <location filename="../src/data/ActionGuard.cpp" line="+17"/>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>内存不足,操作未完成.</source>
        <translation>Out of memory; the operation was not completed.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>操作失败(未知错误).</source>
        <translation>The operation failed (unknown error).</translation>
    </message>
</context>
<context>
    <name>AddressBookCsv</name>
    <message>
        <location filename="../src/contacts/AddressBookCsv.cpp" line="+14"/>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>别名</source>
        <translation>Alias</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>性别</source>
        <translation>Gender</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>手机号码</source>
        <translation>Mobile number</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>国家/地区</source>
        <translation>Country/Region</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>省/市</source>
        <translation>Province/City</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>市/县</source>
        <translation>City/County</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>职位</source>
        <translation>Position</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>公司</source>
        <translation>Company</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>部门</source>
        <translation>Department</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>办公室</source>
        <translation>Office</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>电话</source>
        <translation>Phone</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <location line="+74"/>
        <source>请映射字段.</source>
        <translation>Please map the fields.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>请映射&quot;名称&quot;字段: 每个联系人都需要名称.</source>
        <translation>Please map the &quot;Name&quot; field: every contact needs a name.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>第 %1 行: </source>
        <translation>Row %1: </translation>
    </message>
    <message>
        <location line="+11"/>
        <source>共成功导入</source>
        <translation>Imported </translation>
    </message>
    <message>
        <location line="+0"/>
        <source> 条记录</source>
        <translation> records</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>，跳过 %1 个空行</source>
        <translation>, skipped %1 empty rows</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>，拒绝 %1 行 (没有名称: 第 %2 行)</source>
        <translation>, refused %1 rows (no name: row %2)</translation>
    </message>
</context>
<context>
    <name>AppInfo</name>
    <message>
        <location filename="../src/app/AppInfo.cpp" line="+29"/>
        <source>版本:</source>
        <translation>Version: </translation>
    </message>
</context>
<context>
    <name>ApplicationStart</name>
    <message>
        <location filename="../src/app/ui/ApplicationStart.cpp" line="+32"/>
        <location line="+16"/>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="-16"/>
        <source>打开数据库失败,原因：</source>
        <translation>Could not open the database. Reason: </translation>
    </message>
</context>
<context>
    <name>AttachmentGuide</name>
    <message>
        <location filename="../src/guides/AttachmentGuide.cpp" line="+141"/>
        <source>同名: 待发列表中有多位收信人名为&quot;%1&quot;</source>
        <translation>Same name: several recipients in the pending list are named &quot;%1&quot;</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>重复: %1 都是成员 %2 (%3)</source>
        <translation>Duplicate: %1 are all member %2 (%3)</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>%1: %2个文件</source>
        <translation>%1: %2 files</translation>
    </message>
</context>
<context>
    <name>ConsoleGridWindow</name>
    <message>
        <location filename="../src/console/ui/ConsoleGridWindow.cpp" line="+74"/>
        <source>筛选</source>
        <translation>Filter</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>全部勾选</source>
        <translation>Check all</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>上一页</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>下一页</source>
        <translation>Next page</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>视图(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>分页显示</source>
        <translation>Show in pages</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>页行数:100</source>
        <translation>Rows per page: 100</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>页行数:200</source>
        <translation>Rows per page: 200</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>页行数:500</source>
        <translation>Rows per page: 500</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>页行数:1000</source>
        <translation>Rows per page: 1000</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>页行数:5000</source>
        <translation>Rows per page: 5000</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>全选(&amp;A)</source>
        <translation>Select &amp;all</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>全部勾选(&amp;Q)</source>
        <translation>Check all (&amp;Q)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>全部取消勾选(&amp;U)</source>
        <translation>&amp;Uncheck all</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>选中勾选</source>
        <translation>Check selected</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>选中取消勾选</source>
        <translation>Uncheck selected</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>刷新数据(&amp;F)</source>
        <translation>Re&amp;fresh data</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+5"/>
        <source>刷新数据</source>
        <translation>Refresh data</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>刷新所有数据</source>
        <translation>Refresh all data</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <location line="+29"/>
        <location line="+36"/>
        <source>读取数据中...</source>
        <translation>Reading data...</translation>
    </message>
    <message>
        <location line="-27"/>
        <location line="+99"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-73"/>
        <source> 就绪</source>
        <translation> Ready</translation>
    </message>
    <message>
        <location line="+73"/>
        <source>是否要刷新所有数据?</source>
        <translation>Refresh all data?</translation>
    </message>
</context>
<context>
    <name>ConsoleKinds</name>
    <message>
        <location filename="../src/console/ConsoleKinds.cpp" line="+13"/>
        <source>内置标准作业</source>
        <translation>Built-in standard job</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>自定义作业</source>
        <translation>Custom job</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>公共数据</source>
        <translation>Public data</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>个人数据</source>
        <translation>Personal data</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>事件数据</source>
        <translation>Event data</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>业务数据中心</source>
        <translation>Business data centre</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>微信消息中心</source>
        <translation>WeChat message centre</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>微信通讯录</source>
        <translation>WeChat contacts</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>微信授权配置</source>
        <translation>WeChat authorisation</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>业务报表管理</source>
        <translation>Business reports</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>业务报表授权</source>
        <translation>Report authorisation</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>参数配置</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>权限管理</source>
        <translation>Privileges</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>作业计划</source>
        <translation>Job schedule</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+4"/>
        <source>系统日志</source>
        <translation>System log</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>用户消息</source>
        <translation>User messages</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>应用消息</source>
        <translation>Application messages</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>作业日志</source>
        <translation>Job log</translation>
    </message>
</context>
<context>
    <name>ContactTree</name>
    <message>
        <location filename="../src/contacts/ContactTreeLoad.cpp" line="+84"/>
        <source>离线企业微信通讯录中未找到任何成员，请先到功能[企业微信通讯录]执行同步</source>
        <translation>No members were found in the offline WeCom directory. Please synchronise it first under [WeCom contacts].</translation>
    </message>
</context>
<context>
    <name>ContactTreeApiLoad</name>
    <message>
        <location line="+122"/>
        <source>尚未配置企业微信.<byte value="xd"/>
请先点击 [企业微信配置], 填写企业ID(CorpID)、应用的Secret 和发送所用的应用, 再获取成员列表.</source>
        <translation>WeCom is not configured yet.<byte value="xd"/>
Click [WeCom configuration] first, enter the corporation ID (CorpID), the application&apos;s Secret and the sending application, then get the member list.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>无法获取企业微信授权(access_token), 请检查企业微信配置或网络.<byte value="xd"/>
</source>
        <translation>Could not get the WeCom authorisation (access_token). Please check the WeCom configuration or the network.<byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>无法连接企业微信服务器, 请检查网络或企业微信配置中的API地址.<byte value="xd"/>
</source>
        <translation>Could not reach the WeCom server. Please check the network or the API address in the WeCom configuration.<byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>无法获取到成员列表.<byte value="xd"/>
应用需配置&quot;可见范围&quot;为部门,请至企业微信管理后台配置.</source>
        <translation>Could not get the member list.<byte value="xd"/>
The application&apos;s &quot;visible range&quot; must include departments; please set it in the WeCom admin console.</translation>
    </message>
    <message>
        <location line="+58"/>
        <source>[获取企业号成员列表]无法正常访问微信服务器,请检查本机网络是否正常.<byte value="xd"/>
</source>
        <translation>[Fetch corporation member list] Could not reach the WeChat server. Please check this computer&apos;s network.<byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>以下 %1 个部门的成员未能获取(网络错误),发给其中成员的消息会失败,请稍后重新获取成员列表:<byte value="xd"/>
</source>
        <translation>The members of the following %1 departments could not be fetched (network error); messages to them will fail. Please fetch the member list again later:<byte value="xd"/>
</translation>
    </message>
</context>
<context>
    <name>ContactTreeModel</name>
    <message>
        <location filename="../src/contacts/ContactTreeModel.cpp" line="+94"/>
        <source>正在加载中...</source>
        <translation>Loading...</translation>
    </message>
    <message>
        <location line="+191"/>
        <source>部门：</source>
        <translation>Department: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>[部 门 ID]：</source>
        <translation>[Dept. ID]: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>[部    门]：</source>
        <translation>[Department]: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>[上级部门]：</source>
        <translation>[Parent dept.]: </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>成员：</source>
        <translation>Member: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>[姓    名]：</source>
        <translation>[Name]: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>[帐    号]：</source>
        <translation>[Account]: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>[别    名]：</source>
        <translation>[Alias]: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>[性    别]：</source>
        <translation>[Gender]: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>[手 机 号]：</source>
        <translation>[Mobile]: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>[微 信 号]：</source>
        <translation>[WeChat ID]: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>[邮    箱]：</source>
        <translation>[Email]: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>[所在部门]：</source>
        <translation>[Departments]: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>[职    位]：</source>
        <translation>[Position]: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>[激活状态]：</source>
        <translation>[Activation]: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>[微信插件状态]：</source>
        <translation>[WeChat plug-in]: </translation>
    </message>
</context>
<context>
    <name>ContactTreePanel</name>
    <message>
        <location filename="../src/contacts/ui/ContactTreePanel.cpp" line="+26"/>
        <source>显示姓名</source>
        <translation>Show name</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>显示帐号</source>
        <translation>Show account</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>显示帐号姓名</source>
        <translation>Show account and name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>显示手机号</source>
        <translation>Show mobile number</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>显示别名</source>
        <translation>Show alias</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>获取企业成员列表</source>
        <translation>Fetch corporation members</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+92"/>
        <location line="+3"/>
        <location line="+3"/>
        <location line="+65"/>
        <location line="+17"/>
        <location line="+16"/>
        <location line="+8"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-204"/>
        <source>是否要［获取企业成员列表］?</source>
        <translation>Fetch the corporation&apos;s member list?</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>列表</source>
        <translation>List</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+232"/>
        <source>列表:</source>
        <translation>List:</translation>
    </message>
    <message>
        <location line="-227"/>
        <source>名称/帐号</source>
        <translation>Name/account</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>企业微信通讯录离线模式</source>
        <translation>Offline WeCom directory</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>启用双击快速添加(&amp;Q)</source>
        <translation>Double-click adds &amp;quickly</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>设置请求延迟</source>
        <translation>Request delay</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>不延迟</source>
        <translation>No delay</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>复制文本(&amp;C)</source>
        <translation>&amp;Copy text</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>展开全部(&amp;Z)</source>
        <translation>Expand all (&amp;Z)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>收缩全部(&amp;T)</source>
        <translation>Collapse all (&amp;T)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>将成员列表导出到本地通讯簿(&amp;O)...</source>
        <translation>Export the member list to the local address b&amp;ook...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>列表中没有联系人信息.</source>
        <translation>The list holds no contacts.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>是否将成员列表中所有成员导到本地通讯簿中?</source>
        <translation>Import every member of the list into the local address book?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>导入完成，共 %1 个成员</source>
        <translation>Import finished: %1 members</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>详细信息(&amp;R)...</source>
        <translation>Details (&amp;R)...</translation>
    </message>
    <message>
        <location line="+31"/>
        <location line="+15"/>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <location line="-14"/>
        <source>刷新列表</source>
        <translation>Refresh list</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>刷新成员列表</source>
        <translation>Refresh member list</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>从本地企业微信通讯录刷新成员列表</source>
        <translation>Refresh the member list from the local WeCom directory</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>获取成员列表</source>
        <translation>Fetch member list</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>从企业微信接口获取当前成员列表</source>
        <translation>Fetch the current member list from the WeCom API</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>从自建服务器刷新成员列表</source>
        <translation>Refresh the member list from the corporate server</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>切换模式为［企业微信通讯录离线模式］，是否马上重新刷新成员列表?</source>
        <translation>Switched to [offline WeCom directory]. Refresh the member list now?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>切换模式为［获取接口模式］，是否马上重新刷新成员列表?</source>
        <translation>Switched to [fetch from API]. Refresh the member list now?</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>请先连接服务器.</source>
        <translation>Please connect to the server first.</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>  正在获取中,请稍等...</source>
        <translation>  Fetching, please wait...</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>- 详细信息</source>
        <translation> - Details</translation>
    </message>
</context>
<context>
    <name>CorpDataGrid</name>
    <message>
        <location filename="../src/console/CorpDataGrid.cpp" line="+16"/>
        <source>创建时间</source>
        <translation>Created</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>有效开始时间</source>
        <translation>Valid from</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>有效结束时间</source>
        <translation>Valid until</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>DataTag</source>
        <translation>DataTag</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+8"/>
        <source>数据类型</source>
        <translation>Data type</translation>
    </message>
    <message>
        <location line="-8"/>
        <location line="+8"/>
        <source>交互标签</source>
        <translation>Interaction tag</translation>
    </message>
    <message>
        <location line="-7"/>
        <location line="+8"/>
        <source>应用ID</source>
        <translation>Application ID</translation>
    </message>
    <message>
        <location line="-8"/>
        <location line="+8"/>
        <source>应用名</source>
        <translation>Application</translation>
    </message>
    <message>
        <location line="-8"/>
        <location line="+9"/>
        <source>数据归属ID</source>
        <translation>Owner ID</translation>
    </message>
    <message>
        <location line="-8"/>
        <location line="+8"/>
        <source>数据归属</source>
        <translation>Owner</translation>
    </message>
    <message>
        <location line="-8"/>
        <location line="+9"/>
        <source>标题</source>
        <translation>Title</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>图文模版ID</source>
        <translation>News template ID</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>图文模版</source>
        <translation>News template</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+8"/>
        <source>消息内容</source>
        <translation>Message content</translation>
    </message>
    <message>
        <location filename="../src/console/CorpDataGrid.h" line="+42"/>
        <source>业务数据</source>
        <translation>Business data</translation>
    </message>
</context>
<context>
    <name>CorpDataImport</name>
    <message>
        <location filename="../src/console/CorpDataImport.cpp" line="+46"/>
        <source>有效开始日期</source>
        <translation>Valid from (date)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>有效结束日期</source>
        <translation>Valid until (date)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>交互标签</source>
        <translation>Interaction tag</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>标题</source>
        <translation>Title</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>数据归属ID(成员ID)</source>
        <translation>Owner ID (member ID)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>数据归属(成员姓名)</source>
        <translation>Owner (member name)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>消息内容</source>
        <translation>Message content</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>无法读取文件: %1</source>
        <translation>Could not read the file: %1</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>处理失败,数据文件没有任何数据.</source>
        <translation>Nothing was done: the data file holds no data.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>格式错误，请检查数据文件. 第 %1 行</source>
        <translation>Format error, please check the data file. Row %1</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>&quot;有效开始时间&quot;不能为空.</source>
        <translation>&quot;Valid from&quot; must not be empty.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&quot;有效开始时间&quot; 日期格式不正确.</source>
        <translation>&quot;Valid from&quot; is not a valid date.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&quot;有效结束时间&quot; 日期格式不正确.</source>
        <translation>&quot;Valid until&quot; is not a valid date.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&quot;交互标签&quot;不能为空.</source>
        <translation>&quot;Interaction tag&quot; must not be empty.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&quot;交互标签&quot;超过 %1 个字符.</source>
        <translation>&quot;Interaction tag&quot; is longer than %1 characters.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&quot;标题&quot;超过 %1 个字符.</source>
        <translation>&quot;Title&quot; is longer than %1 characters.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&quot;数据归属ID(成员ID)或数据归属(成员姓名)&quot; 不能同时为空.</source>
        <translation>&quot;Owner ID (member ID)&quot; and &quot;Owner (member name)&quot; must not both be empty.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&quot;数据归属ID(成员ID)&quot; %1 不存在.</source>
        <translation>&quot;Owner ID (member ID)&quot; %1 does not exist.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&quot;数据归属(成员姓名)&quot; %1 不存在.</source>
        <translation>&quot;Owner (member name)&quot; %1 does not exist.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&quot;数据归属(成员姓名)&quot; %1 不止一位成员,请填写成员ID.</source>
        <translation>&quot;Owner (member name)&quot; %1 matches more than one member; please give the member ID.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&quot;消息内容&quot;不能为空.</source>
        <translation>&quot;Message content&quot; must not be empty.</translation>
    </message>
</context>
<context>
    <name>CorpDataStore</name>
    <message>
        <location filename="../src/console/CorpDataStore.cpp" line="+11"/>
        <source>请指定数据类型.</source>
        <translation>Please choose the data type.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>请输入交互标签.</source>
        <translation>Please enter the interaction tag.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>请指定应用ID.</source>
        <translation>Please choose the application ID.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>请输入有效开始时间.</source>
        <translation>Please enter the valid-from time.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>请输入消息内容.</source>
        <translation>Please enter the message content.</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>服务器未确认保存,数据未保存.</source>
        <translation>The server did not confirm the save; the data was not saved.</translation>
    </message>
</context>
<context>
    <name>CsvTable</name>
    <message>
        <location filename="../src/data/Csv.cpp" line="+171"/>
        <source>第 %1 行开始的带引号的值直到文件末尾都没有结束引号，文件未导入。</source>
        <translation>The quoted value starting on line %1 has no closing quote before the end of the file; the file was not imported.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>第 %1 行有不属于 UTF-8 的字节 (%2)。请选择 GB18030 编码或检查文件。</source>
        <translation>Line %1 has bytes that are not UTF-8 (%2). Choose the GB18030 encoding or check the file.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>文件是 UTF-8 编码，但第 %1 行有不属于 UTF-8 的字节 (%2)。请修正该行，或选择 GB18030 编码。</source>
        <translation>The file is UTF-8, but line %1 has bytes that are not UTF-8 (%2). Correct that line or choose the GB18030 encoding.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>第 %1 行有不属于 GB18030 (GBK) 的字节 (%2)。请选择 UTF-8 编码或检查文件。</source>
        <translation>Line %1 has bytes that are not GB18030 (GBK) (%2). Choose the UTF-8 encoding or check the file.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>文件既不是 UTF-8 也不是 GB18030 (GBK) 编码 (第 %1 行的字节 %2)。请用 UTF-8 或 GBK 保存后再导入。</source>
        <translation>The file is neither UTF-8 nor GB18030 (GBK) (bytes %2 on line %1). Save it as UTF-8 or GBK and import it again.</translation>
    </message>
</context>
<context>
    <name>Directory</name>
    <message>
        <location filename="../src/wecom/Directory.cpp" line="+17"/>
        <source>应答不是有效的JSON.</source>
        <translation>The answer is not valid JSON.</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>部门列表格式不正确.</source>
        <translation>The department list is malformed.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>部门列表格式不正确: 部门ID不是数字.</source>
        <translation>The department list is malformed: a department ID is not a number.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>成员列表格式不正确.</source>
        <translation>The member list is malformed.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>成员列表格式不正确: 缺少成员帐号.</source>
        <translation>The member list is malformed: a member account is missing.</translation>
    </message>
</context>
<context>
    <name>DirectorySync</name>
    <message>
        <location filename="../src/wecom/DirectorySync.cpp" line="+50"/>
        <source>执行同步中...<byte value="xd"/>
同步组织架构数据..</source>
        <translation>Synchronising...<byte value="xd"/>
Synchronising departments..</translation>
    </message>
    <message>
        <location line="+30"/>
        <location line="+8"/>
        <source>无权限访问或微信授权失效，请检查企业微信配置或网络.<byte value="xd"/>
</source>
        <translation>No access or the WeChat authorisation has expired. Please check the WeCom configuration or the network.<byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>执行同步中...<byte value="xd"/>
同步成员数据(1/%1)..</source>
        <translation>Synchronising...<byte value="xd"/>
Synchronising members (1/%1)..</translation>
    </message>
    <message>
        <location line="+82"/>
        <source>执行同步中...<byte value="xd"/>
同步成员数据(%1/%2)..</source>
        <translation>Synchronising...<byte value="xd"/>
Synchronising members (%1/%2)..</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>同步未完成: %1 个部门的成员未能获取，通讯录未作更改.</source>
        <translation>Synchronisation not finished: the members of %1 departments could not be fetched; the directory was not changed.</translation>
    </message>
    <message>
        <location line="+92"/>
        <source>没有服务器端的写入对象</source>
        <translation>No server connection to write to</translation>
    </message>
</context>
<context>
    <name>ExcelGuide</name>
    <message>
        <location filename="../src/guides/CustomStyle.cpp" line="+41"/>
        <source>标题行:第1行第1列不能为空,请检查Excel内容.</source>
        <translation>Header row: row 1, column 1 must not be empty. Please check the Excel contents.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>标题名不能重复,请检查一下Excel内容.重复值:</source>
        <translation>Column titles must not repeat. Please check the Excel contents. Repeated value: </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>标题不能含有&quot;{&quot;或&quot;}&quot;, 也不能是&quot;/&quot;, 它们不能作为关键字.请修改第%1列的标题:</source>
        <translation>A title must not contain &quot;{&quot; or &quot;}&quot;, nor be &quot;/&quot;: they cannot be keywords. Please change the title of column %1: </translation>
    </message>
    <message>
        <location line="+29"/>
        <source>请先选择&quot;收信人名称所在列&quot;</source>
        <translation>Please choose the &quot;column of recipient names&quot; first</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>没有收信人名称</source>
        <translation>No recipient name</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>第%1行 %2</source>
        <translation>Row %1 %2</translation>
    </message>
    <message>
        <location filename="../src/guides/ExcelDistribution.cpp" line="+244"/>
        <source>同名: 待发列表中有多位收信人名为&quot;%1&quot;</source>
        <translation>Same name: several recipients in the pending list are named &quot;%1&quot;</translation>
    </message>
    <message>
        <location filename="../src/guides/ExcelGuideCore.cpp" line="+240"/>
        <source>…共%1行</source>
        <translation>…%1 rows in all</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>同名: 第%1行都是&quot;%2&quot;</source>
        <translation>Same name: rows %1 are all &quot;%2&quot;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>重复: 第%1行都是成员 %2</source>
        <translation>Duplicate: rows %1 are all member %2</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>第%1行 %2: %3</source>
        <translation>Row %1 %2: %3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>第%1行第%2列为空, 处理到此结束: 自第%1行起还有%3行有内容, 未处理.</source>
        <translation>Row %1, column %2 is empty, so processing ends here: %3 more rows from row %1 on have content and were not processed.</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>当前方案没有消息: 请新建文本消息并在正文中加入{附加消息内容}.</source>
        <translation>The current project has no message: create a text message and put {附加消息内容} in its body.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>当前消息是%1: 其附加消息内容是附件的位置, 不能带文本; 请新建文本消息并在正文中加入{附加消息内容}.</source>
        <translation>The current message is a %1: its extra content is the location of attachments and cannot carry text; create a text message and put {附加消息内容} in its body.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>文件消息</source>
        <translation>file message</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>向导图片消息</source>
        <translation>guide picture message</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>消息正文已有%1字 (最多%2字), 无法追加{附加消息内容}: 请缩短正文后自行加入.</source>
        <translation>The message body already has %1 characters (at most %2), so {附加消息内容} cannot be appended: shorten the body and add it yourself.</translation>
    </message>
</context>
<context>
    <name>ExcelGuideWindow</name>
    <message>
        <location filename="../src/guides/ui/ExcelGuideWindow.cpp" line="+49"/>
        <source>本向导把Excel工作表中的每一行生成一份工资条: 每一行成为一个收信人, 该行的各列内容成为该收信人的{附加消息内容}.
第1行为标题行, 数据从第2行开始, 第1列为空的行结束处理.</source>
        <translation>This guide turns each row of the Excel sheet into a payslip: each row becomes a recipient, and the row&apos;s columns become that recipient&apos;s {附加消息内容}.
Row 1 is the header; data starts on row 2; processing ends at the first row whose column 1 is empty.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>本向导按关键列把Excel工作表中的行分配给收信人: 与收信人名称相符的行, 其各列内容成为该收信人的{附加消息内容}.
第1行为标题行, 数据从第2行开始, 关键列为空的行结束处理.</source>
        <translation>This guide assigns the rows of the Excel sheet to recipients by a key column: the columns of a row that matches a recipient&apos;s name become that recipient&apos;s {附加消息内容}.
Row 1 is the header; data starts on row 2; processing ends at the first row whose key column is empty.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Excel文件:</source>
        <translation>Excel file:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>浏览(&amp;O)...</source>
        <translation>Br&amp;owse...</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>选择Excel文件</source>
        <translation>Choose an Excel file</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Microsoft Office Excel 2003/2007(*.xls,*.xlsx) (*.xls *.xlsx)</source>
        <translation>Microsoft Office Excel 2003/2007 (*.xls, *.xlsx) (*.xls *.xlsx)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>工作表:</source>
        <translation>Sheet:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>收信人名称所在列:</source>
        <translation>Recipient name column:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>收信人名称对应列:</source>
        <translation>Column matching recipient names:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>生成后工资条字段:</source>
        <translation>Payslip fields:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>参与分配字段:</source>
        <translation>Fields to distribute:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>分配设置</source>
        <translation>Distribution settings</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>分配方式:</source>
        <translation>Distribution:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>替换方式--替换原有的Excel内容</source>
        <translation>Replace: replace the earlier Excel content</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>追加方式--向后追加新的Excel内容</source>
        <translation>Append: add the new Excel content after it</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>标题:数据</source>
        <translation>Title:Data</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>&lt;标题&gt;:数据</source>
        <translation>&lt;Title&gt;:Data</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>[标题]:数据</source>
        <translation>[Title]:Data</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>标题数据</source>
        <translation>TitleData</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>数据(列)</source>
        <translation>Data (column)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>数据(行)</source>
        <translation>Data (row)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>自定义样式</source>
        <translation>Custom style</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>样式:</source>
        <translation>Style:</translation>
    </message>
    <message>
        <location filename="../src/guides/ExcelGuideCore.cpp" line="-314"/>
        <location filename="../src/guides/ui/ExcelGuideWindow.cpp" line="+5"/>
        <source>&lt;换行&gt;</source>
        <translation>&lt;line break&gt;</translation>
    </message>
    <message>
        <location filename="../src/guides/ui/ExcelGuideWindow.cpp" line="+1"/>
        <source>分隔符:</source>
        <translation>Separator:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>值为数值时,保留小数:</source>
        <translation>Decimals for numbers:</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>去除值为空或零字段</source>
        <translation>Leave out empty or zero fields</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>预览 (第2行的数据):</source>
        <translation>Preview (data of row 2):</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>上一步(&amp;B)</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+47"/>
        <source>下一步(&amp;N)</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <location line="-45"/>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>完成</source>
        <translation>Finish</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>下一步</source>
        <translation>Next</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+6"/>
        <location line="+178"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-184"/>
        <source>未找到文件.</source>
        <translation>File not found.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>非Excel格式文件.</source>
        <translation>Not an Excel file.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>正在打开文件...</source>
        <translation>Opening the file...</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>打开Excel错误</source>
        <translation>Error opening the Excel file</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>无法打开Xls文件，请检查是否已经安装Excell软件.信息:</source>
        <translation>Could not open the .xls file. Information: </translation>
    </message>
    <message>
        <location line="+13"/>
        <source> (隐藏列)</source>
        <translation> (hidden column)</translation>
    </message>
    <message>
        <location line="+120"/>
        <source>错误</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>ExtraContentCheck</name>
    <message>
        <location filename="../src/messaging/ExtraContentCheck.cpp" line="+36"/>
        <source>%1 位收信人的附加内容不会被发送: 消息中没有{附加消息内容}(或附加内容中的关键字).</source>
        <translation>The extra content of %1 recipients will not be sent: the message has no {附加消息内容} (nor a keyword of the extra content).</translation>
    </message>
</context>
<context>
    <name>FirstStartPanel</name>
    <message>
        <location filename="../src/app/ui/FirstStartPanel.cpp" line="+21"/>
        <source>&lt;b&gt;欢迎使用 Corvane.&lt;/b&gt; 发送消息之前, 请先点击 [企业微信配置], 填写企业ID(CorpID)、应用的 Secret 和发送所用的应用, 再在左侧 [企业微信] 页点击 [获取成员列表].&lt;br&gt;没有企业微信时也可以试用: 在源代码目录运行 &lt;tt&gt;scripts/run --demo&lt;/tt&gt;, Corvane 会在一个模拟的企业微信上打开, 带一个可以直接发送的演示方案.</source>
        <translation>&lt;b&gt;Welcome to Corvane.&lt;/b&gt; Before sending, click [WeCom configuration] and enter the corporation ID (CorpID), the application&apos;s Secret and the sending application, then click [Get member list] on the [WeCom] page on the left.&lt;br&gt;Without a WeCom corporation you can still try it: run &lt;tt&gt;scripts/run --demo&lt;/tt&gt; in the source folder and Corvane opens on a simulated WeCom, with a demo project ready to send.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>企业微信配置...</source>
        <translation>WeCom configuration...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>知道了</source>
        <translation>Got it</translation>
    </message>
</context>
<context>
    <name>FollowUsers</name>
    <message>
        <location filename="../src/wecom/FollowUsers.cpp" line="+143"/>
        <source>无权限访问或微信授权失效，请检查企业网配置或网络.<byte value="xd"/>
</source>
        <translation>No access or the WeChat authorisation has expired. Please check the WeCom configuration or the network.<byte value="xd"/>
</translation>
    </message>
</context>
<context>
    <name>GreetingStore</name>
    <message>
        <location filename="../src/records/GreetingStore.h" line="+28"/>
        <source>全部</source>
        <translation>All</translation>
    </message>
</context>
<context>
    <name>GuideFieldPicker</name>
    <message>
        <location filename="../src/guides/ui/GuideFieldPicker.cpp" line="+17"/>
        <source>Excel字段:</source>
        <translation>Excel fields:</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>上移</source>
        <translation>Up</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>下移</source>
        <translation>Down</translation>
    </message>
</context>
<context>
    <name>HistoryPageModel</name>
    <message>
        <location filename="../src/records/HistoryPageModel.cpp" line="+51"/>
        <source>已撤回</source>
        <translation>Recalled</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>未撤回: </source>
        <translation>Not recalled: </translation>
    </message>
    <message>
        <location line="+14"/>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>发信人</source>
        <translation>Sender</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>收信人</source>
        <translation>Recipient</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>消息内容</source>
        <translation>Message content</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>撤回状态</source>
        <translation>Recall status</translation>
    </message>
</context>
<context>
    <name>HistoryStore</name>
    <message>
        <location filename="../src/records/HistoryStore.cpp" line="+126"/>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>发信人</source>
        <translation>Sender</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>收信人</source>
        <translation>Recipient</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>消息内容</source>
        <translation>Message content</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>编号</source>
        <translation>No.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>[日    期]：</source>
        <translation>[Date]: </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>[发 信 人]：</source>
        <translation>[Sender]: </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>[收 信 人]：</source>
        <translation>[Recipient]: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>[消息内容]：</source>
        <translation>[Content]: </translation>
    </message>
</context>
<context>
    <name>ImportFields</name>
    <message>
        <location filename="../src/guides/ExcelImportRows.cpp" line="+9"/>
        <location line="+8"/>
        <source>有效开始日期</source>
        <translation>Valid from (date)</translation>
    </message>
    <message>
        <location line="-8"/>
        <location line="+9"/>
        <source>有效结束日期</source>
        <translation>Valid until (date)</translation>
    </message>
    <message>
        <location line="-9"/>
        <location line="+10"/>
        <source>交互标签</source>
        <translation>Interaction tag</translation>
    </message>
    <message>
        <location line="-9"/>
        <location line="+10"/>
        <source>标题</source>
        <translation>Title</translation>
    </message>
    <message>
        <location line="-10"/>
        <location line="+11"/>
        <source>数据归属ID(成员ID)</source>
        <translation>Owner ID (member ID)</translation>
    </message>
    <message>
        <location line="-11"/>
        <location line="+12"/>
        <source>数据归属(成员姓名)</source>
        <translation>Owner (member name)</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>有效开始时间</source>
        <translation>Valid from</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>开始日期</source>
        <translation>Start date</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>开始时间</source>
        <translation>Start time</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>有效结束时间</source>
        <translation>Valid until</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>结束日期</source>
        <translation>End date</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>结束时间</source>
        <translation>End time</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>结束</source>
        <translation>End</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>标签</source>
        <translation>Tag</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>成员ID</source>
        <translation>Member ID</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>帐号</source>
        <translation>Account</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>账号</source>
        <translation>Account</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>成员姓名</source>
        <translation>Member name</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>姓名</source>
        <translation>Name</translation>
    </message>
</context>
<context>
    <name>JobScheduleGrid</name>
    <message>
        <location filename="../src/console/JobScheduleGrid.cpp" line="+11"/>
        <source>NO</source>
        <translation>NO</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+13"/>
        <location filename="../src/console/JobScheduleGrid.h" line="+34"/>
        <source>作业类型</source>
        <translation>Job type</translation>
    </message>
    <message>
        <location line="-12"/>
        <location line="+13"/>
        <source>作业名称</source>
        <translation>Job name</translation>
    </message>
    <message>
        <location line="-12"/>
        <location line="+13"/>
        <source>已启用</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>上次运行结果</source>
        <translation>Last result</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>上次运行时间</source>
        <translation>Last run</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>下次运行时间</source>
        <translation>Next run</translation>
    </message>
    <message>
        <location line="+21"/>
        <location line="+37"/>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <location line="-36"/>
        <location line="+36"/>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>空闲</source>
        <translation>Idle</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>正在运行中</source>
        <translation>Running</translation>
    </message>
</context>
<context>
    <name>JobStore</name>
    <message>
        <location filename="../src/console/JobStore.cpp" line="+11"/>
        <source>请输入作业名称.</source>
        <translation>Please enter the job name.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>作业名称不能包含 &quot;&lt;&quot; 或 &quot;&gt;&quot;.</source>
        <translation>The job name must not contain &quot;&lt;&quot; or &quot;&gt;&quot;.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>数据标签最多 %1 个字符.</source>
        <translation>The data tag may have at most %1 characters.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>请输入执行一次时间.</source>
        <translation>Please enter the time to run once.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>请输入开始时间.</source>
        <translation>Please enter the start time.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>请输入结束时间.</source>
        <translation>Please enter the end time.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>结束时间不能小于开始时间</source>
        <translation>The end time must not be before the start time</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>请输入开始日期.</source>
        <translation>Please enter the start date.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>请输入结束日期.</source>
        <translation>Please enter the end date.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>结束日期不能小于开始日期</source>
        <translation>The end date must not be before the start date</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>服务器未确认保存,作业未保存.</source>
        <translation>The server did not confirm the save; the job was not saved.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>作业已不存在,请刷新数据.</source>
        <translation>The job no longer exists; please refresh the data.</translation>
    </message>
</context>
<context>
    <name>MainCommands</name>
    <message>
        <location filename="../src/app/ui/MainCommands.cpp" line="+17"/>
        <location line="+108"/>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <location line="-108"/>
        <location line="+108"/>
        <source>查看(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <location line="-107"/>
        <location line="+108"/>
        <source>工具(&amp;T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <location line="-108"/>
        <location line="+109"/>
        <source>管理(&amp;M)</source>
        <translation>&amp;Manage</translation>
    </message>
    <message>
        <location line="-108"/>
        <location line="+108"/>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <location line="-108"/>
        <location line="+85"/>
        <location line="+22"/>
        <source>功能助手</source>
        <translation>Assistants</translation>
    </message>
    <message>
        <location line="-106"/>
        <location line="+108"/>
        <source>打开消息方案</source>
        <translation>Open project</translation>
    </message>
    <message>
        <location line="-108"/>
        <location line="+109"/>
        <source>打开消息</source>
        <translation>Open message</translation>
    </message>
    <message>
        <location line="-108"/>
        <location line="+107"/>
        <source>撰写新消息</source>
        <translation>Compose new message</translation>
    </message>
    <message>
        <location line="-104"/>
        <source>设置登录密码(&amp;P)</source>
        <translation>Set login &amp;password</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>最小化到任务栏(&amp;M)</source>
        <translation>&amp;Minimise to the tray</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>企业微信通讯录...</source>
        <translation>WeCom contacts...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>设置备注(&amp;E)...</source>
        <translation>S&amp;et remark...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>本地通讯簿(&amp;B)...</source>
        <translation>Local address &amp;book...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>历史发送记录(&amp;L)...</source>
        <translation>Sending history (&amp;L)...</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+65"/>
        <source>Excel-内容分配向导</source>
        <translation>Excel distribution guide</translation>
    </message>
    <message>
        <location line="-63"/>
        <location line="+65"/>
        <source>Excel-工资条处理向导</source>
        <translation>Excel payslip guide</translation>
    </message>
    <message>
        <location line="-63"/>
        <location line="+65"/>
        <source>Excel-自定义样式处理向导</source>
        <translation>Excel custom style guide</translation>
    </message>
    <message>
        <location line="-62"/>
        <source>清除图文图片链接缓存(&amp;C)</source>
        <translation>&amp;Clear cached news picture links</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>祝福语管理...</source>
        <translation>Greetings...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>系统参数配置(&amp;S)...</source>
        <translation>&amp;Settings...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>连接管理...</source>
        <translation>Connections...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>服务器配置管理器...</source>
        <translation>Server configuration manager...</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+9"/>
        <source>联机帮助(&amp;H)</source>
        <translation>Online &amp;help</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>官方网站(&amp;K)</source>
        <translation>Web site (&amp;K)</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+55"/>
        <source>在线升级(&amp;U)</source>
        <translation>Online &amp;update</translation>
    </message>
    <message>
        <location line="-52"/>
        <source>关于(&amp;A)...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>在线升级</source>
        <translation>Online update</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>官方网站</source>
        <translation>Web site</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>意见反馈</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>关于软件</source>
        <translation>About</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>退出软件</source>
        <translation>Exit</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>消息方案</source>
        <translation>Projects</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>新建消息方案(&amp;N)</source>
        <translation>&amp;New project</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>删除消息方案(&amp;D)</source>
        <translation>&amp;Delete project</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>消息</source>
        <translation>Messages</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>新建文本消息</source>
        <translation>New text message</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>新建图文消息</source>
        <translation>New news message</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>新建图文消息(HTML)</source>
        <translation>New article message (HTML)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>新建图片消息</source>
        <translation>New picture message</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>新建文件消息</source>
        <translation>New file message</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>编辑消息</source>
        <translation>Edit message</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>删除消息</source>
        <translation>Delete message</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>本地通讯簿</source>
        <translation>Local address book</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>企业微信通讯录</source>
        <translation>WeCom contacts</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>图片&amp;&amp;文件分配向导</source>
        <translation>Picture &amp;&amp; file guide</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>历史记录(本地)</source>
        <translation>History (local)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>设置登录密码</source>
        <translation>Set login password</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>MainWindowLogic</name>
    <message>
        <location filename="../src/app/MainWindowLogic.cpp" line="+34"/>
        <location line="+23"/>
        <location line="+3"/>
        <location line="+7"/>
        <location line="+3"/>
        <location line="+9"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-45"/>
        <source>尚未配置</source>
        <translation>Not configured: </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>地址.</source>
        <translation> address.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>尚未配置在线升级程序,无法在线升级.</source>
        <translation>No online updater is configured, so the program cannot be updated online.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>是否要执行在线升级?</source>
        <translation>Run the online update?</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>清除图文图片链接缓存?</source>
        <translation>Clear the cached news picture links?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>清除完成，请确认.</source>
        <translation>Cleared.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>服务器配置管理器需要安装Corvane 企业自建服务器版才可使用,如要使用该功能,请安装 Corvane 企业自建服务器版.<byte value="xd"/>
说明:<byte value="xd"/>
  服务器版主要安装在服务器上，如果本机不作为服务器，无需安装。<byte value="xd"/>
  客户端直接配置 [连接服务器] 后，登录即可.</source>
        <translation>The server configuration manager needs Corvane corporate server edition. To use it, please install Corvane corporate server edition.<byte value="xd"/>
Note:<byte value="xd"/>
  The server edition is installed on a server; if this computer is not the server, there is no need to install it.<byte value="xd"/>
  A client only configures [Connect to server] and logs in.</translation>
    </message>
</context>
<context>
    <name>MemberIndex</name>
    <message>
        <location filename="../src/contacts/MemberMatch.cpp" line="+31"/>
        <source>同名: %1位成员名为&quot;%2&quot; (%3)</source>
        <translation>Same name: %1 members are named &quot;%2&quot; (%3)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>同名: &quot;%1&quot;是成员 %2 的名称, 又是成员 %3 的帐号</source>
        <translation>Same name: &quot;%1&quot; is the name of member %2 and the account of member %3</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>没有收信人名称</source>
        <translation>No recipient name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>通讯录中没有名称或帐号为&quot;%1&quot;的成员</source>
        <translation>The directory has no member whose name or account is &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>MenuDispatch</name>
    <message>
        <location filename="../src/app/MenuDispatch.cpp" line="+50"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>该功能暂不支持 [个人微信],请选择[企业微信]模式.</source>
        <translation>This function does not support [personal WeChat]; please choose the [WeCom] mode.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>请先新建或选择[文件消息]或[图片消息-&gt;向导图片类型].</source>
        <translation>Please create or choose a [file message] or a [picture message -&gt; guide picture] first.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>请[成员列表]或 [待发列表]没有任何用于分配的成员,请先刷新或添加.</source>
        <translation>[Member list] or [pending list] has no members to distribute to; please refresh or add some first.</translation>
    </message>
</context>
<context>
    <name>MessageCentre</name>
    <message>
        <location filename="../src/console/MessageCentre.cpp" line="+22"/>
        <source>[图片]</source>
        <translation>[Picture]</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>[文件]</source>
        <translation>[File]</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>[语音]</source>
        <translation>[Voice]</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>[视频]</source>
        <translation>[Video]</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>[位置]</source>
        <translation>[Location]</translation>
    </message>
    <message>
        <location line="+69"/>
        <source>应用ID无效: %1</source>
        <translation>Invalid application ID: %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>服务器未确认保存.</source>
        <translation>The server did not confirm the save.</translation>
    </message>
</context>
<context>
    <name>MessageContent</name>
    <message>
        <location filename="../src/messaging/MessageContent.cpp" line="+298"/>
        <source>不是绝对路径</source>
        <translation>not an absolute path</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>文件不存在</source>
        <translation>file does not exist</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>不是普通文件</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>无权读取</source>
        <translation>not readable</translation>
    </message>
    <message>
        <location line="+81"/>
        <location line="+8"/>
        <location line="+9"/>
        <source>标题: </source>
        <translation>Title: </translation>
    </message>
    <message>
        <location line="-16"/>
        <location line="+21"/>
        <location line="+2"/>
        <source>图片: </source>
        <translation>Picture: </translation>
    </message>
    <message>
        <location line="-22"/>
        <source>链接: </source>
        <translation>Link: </translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+8"/>
        <source>摘要: </source>
        <translation>Summary: </translation>
    </message>
    <message>
        <location line="-7"/>
        <location line="+8"/>
        <source>正文:
</source>
        <translation>Body:
</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>作者: </source>
        <translation>Author: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>封面: </source>
        <translation>Cover: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>原文链接: </source>
        <translation>Source link: </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>背景图片: </source>
        <translation>Background: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>图片文字:
</source>
        <translation>Picture text:
</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+9"/>
        <source>不发送: </source>
        <translation>Not sent: </translation>
    </message>
    <message>
        <location line="-7"/>
        <location line="+8"/>
        <source>文字:
</source>
        <translation>Text:
</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>文件: </source>
        <translation>File: </translation>
    </message>
</context>
<context>
    <name>MessageEditor</name>
    <message>
        <location filename="../src/messaging/MessageEditor.cpp" line="+104"/>
        <location line="+32"/>
        <location line="+65"/>
        <location line="+3"/>
        <location line="+14"/>
        <location line="+24"/>
        <location line="+11"/>
        <location line="+11"/>
        <location line="+46"/>
        <location line="+7"/>
        <location line="+9"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-222"/>
        <source>当前消息内容已修改，是否保存？</source>
        <translation>The current message has changed. Save it?</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>是否删除当前消息内容?</source>
        <translation>Delete the current message?</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>是否清空消息内容?</source>
        <translation>Clear the message content?</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>选择图片</source>
        <translation>Choose a picture</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>图片文件 (*.jpg *.jpeg *.png *.bmp *.gif);;所有文件 (*)</source>
        <translation>Pictures (*.jpg *.jpeg *.png *.bmp *.gif);;All files (*)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>图片过大,请选择500KB以下的图片</source>
        <translation>The picture is too large; please choose one under 500 KB</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>图片格式不正确.</source>
        <translation>The picture format is not valid.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>指定图片URL</source>
        <translation>Picture URL</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>图片URL:             </source>
        <translation>Picture URL:             </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>请输入正确的图片URL地址<byte value="xd"/>
#&lt;ERROR-URL&gt;:</source>
        <translation>Please enter a valid picture URL<byte value="xd"/>
#&lt;ERROR-URL&gt;:</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>使用官方链接样式(服务器不存储数据,字数受限)</source>
        <translation>Official link style (nothing stored on the server; length limited)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>使用官网链接              (服务器存储数据)</source>
        <translation>Web site link (stored on the server)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>使用官网链接+带密码   (服务器存储数据)</source>
        <translation>Web site link + password (stored on the server)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>使用自建服务器链接样式</source>
        <translation>Own server link style</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>使用自建服务器链接样式+带密码</source>
        <translation>Own server link style + password</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>更多链接样式..</source>
        <translation>More link styles..</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>尚未设置%1的地址(设置 %2),请先在系统设置中填写.</source>
        <translation>The %1 address (setting %2) is not set yet; please fill it in the system settings first.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>文章显示服务</source>
        <translation>article display service</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>友情提示：官方链接样式链接样式会有字数限制,内容通过我们官网显示,请知悉.</source>
        <translation>Note: the official link style limits the length; the content is shown through our web site.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>文章托管服务</source>
        <translation>article hosting service</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>文章托管服务的地址须带有应用密钥,例如 http://服务器/文章?appkey=123456</source>
        <translation>The article hosting address must carry the application key, e.g. http://server/article?appkey=123456</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>更多链接样式</source>
        <translation>More link styles</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>链接地址可以自行填写:其中的 [%s] 在发送时依次换成标题和正文;<byte value="xd"/>
带有 appkey= 的地址会先把文章提交到该服务器,再发送文章的地址;<byte value="xd"/>
地址末尾的 &amp;p=%s 会换成收信人在本地通讯簿中的密码(MD5).<byte value="xd"/>
文章显示服务和托管服务的地址在系统设置 2011 和 2012 中设置.</source>
        <translation>You may write the link address yourself: each [%s] in it becomes the title and then the body when sent;<byte value="xd"/>
an address with appkey= first submits the article to that server, then sends the article&apos;s address;<byte value="xd"/>
&amp;p=%s at the end of the address becomes the recipient&apos;s password from the local address book (MD5).<byte value="xd"/>
The addresses of the article display and hosting services are settings 2011 and 2012.</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>插入自定义关键字,请先选中&lt;待发列表&gt;中有关键字内容的项<byte value="xd"/>
<byte value="xd"/>
(说明:带有自定义关键字是由Excel-自定义样式向导 产生)</source>
        <translation>To insert a custom keyword, first select an item with keyword content in the &lt;pending list&gt;<byte value="xd"/>
<byte value="xd"/>
(Note: custom keywords come from the Excel custom style guide)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>未找到可插入的自定义关键字</source>
        <translation>No custom keyword to insert</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>微信已关闭网页版微信支持，请使用企业微信.是否继续操作？</source>
        <translation>WeChat has closed its web version; please use WeCom. Continue anyway?</translation>
    </message>
</context>
<context>
    <name>MessageLogGrid</name>
    <message>
        <location filename="../src/console/MessageLogGrid.cpp" line="+18"/>
        <source>创建时间</source>
        <translation>Created</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+7"/>
        <source>数据类型</source>
        <translation>Data type</translation>
    </message>
    <message>
        <location line="-7"/>
        <location line="+7"/>
        <source>应用ID</source>
        <translation>Application ID</translation>
    </message>
    <message>
        <location line="-6"/>
        <location line="+7"/>
        <source>应用名称</source>
        <translation>Application name</translation>
    </message>
    <message>
        <location line="-7"/>
        <location line="+7"/>
        <source>消息类型</source>
        <translation>Message type</translation>
    </message>
    <message>
        <location line="-7"/>
        <location line="+8"/>
        <source>发方ID</source>
        <translation>Sender ID</translation>
    </message>
    <message>
        <location line="-8"/>
        <location line="+8"/>
        <source>发方名称</source>
        <translation>Sender name</translation>
    </message>
    <message>
        <location line="-7"/>
        <location line="+8"/>
        <source>收方ID</source>
        <translation>Recipient ID</translation>
    </message>
    <message>
        <location line="-8"/>
        <location line="+8"/>
        <source>收方名称</source>
        <translation>Recipient name</translation>
    </message>
    <message>
        <location line="-8"/>
        <location line="+9"/>
        <source>原始数据</source>
        <translation>Raw data</translation>
    </message>
    <message>
        <location line="-9"/>
        <location line="+9"/>
        <source>消息内容</source>
        <translation>Message content</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>用户消息</source>
        <translation>User messages</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>应用消息</source>
        <translation>Application messages</translation>
    </message>
    <message>
        <location filename="../src/console/MessageLogGrid.h" line="+20"/>
        <source>消息中心</source>
        <translation>Message centre</translation>
    </message>
</context>
<context>
    <name>MessageLogWindow</name>
    <message>
        <location filename="../src/console/ui/MessageLogWindow.cpp" line="+31"/>
        <source>创建时间</source>
        <translation>Created</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>至</source>
        <translation>to</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>详细信息(&amp;R)</source>
        <translation>Details (&amp;R)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source> - 详细信息</source>
        <translation> - Details</translation>
    </message>
</context>
<context>
    <name>MessageParts</name>
    <message>
        <location filename="../src/messaging/MessageParts.cpp" line="+44"/>
        <source>找不到图片，请检查是否存在.<byte value="xd"/>
位置:</source>
        <translation>Picture not found; please check that it exists.<byte value="xd"/>
Location: </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>错误:找不到图片，请检查是否存在.</source>
        <translation>Error: picture not found; please check that it exists.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>错误:找不到文件,请检查是否存在.</source>
        <translation>Error: file not found; please check that it exists.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>找不到文件,请检查是否存在.<byte value="xd"/>
位置:</source>
        <translation>File not found; please check that it exists.<byte value="xd"/>
Location: </translation>
    </message>
    <message>
        <location line="+19"/>
        <source>第%1部分(共%2部分)</source>
        <translation>part %1 (of %2)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>第%1-%2部分(共%3部分)</source>
        <translation>parts %1-%2 (of %3)</translation>
    </message>
</context>
<context>
    <name>NavigationTree</name>
    <message>
        <location filename="../src/data/LocalSchema.cpp" line="+57"/>
        <source>本地通讯簿</source>
        <translation>Local address book</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>消息方案</source>
        <translation>Projects</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>消息</source>
        <translation>Messages</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>功能助手</source>
        <translation>Assistants</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Excel-内容分配向导</source>
        <translation>Excel distribution guide</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Excel-工资条处理向导</source>
        <translation>Excel payslip guide</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Excel-自定义样式处理向导</source>
        <translation>Excel custom style guide</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>历史记录(本地)</source>
        <translation>History (local)</translation>
    </message>
    <message>
        <location line="+157"/>
        <source>企业自建服务器</source>
        <translation>Corporate server</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>图片&amp;文件分配向导</source>
        <translation>Picture &amp; file guide</translation>
    </message>
</context>
<context>
    <name>NavigationTreeWidget</name>
    <message>
        <location filename="../src/app/ui/NavigationTreeWidget.cpp" line="+74"/>
        <source>没有权限访问.</source>
        <translation>Access denied.</translation>
    </message>
</context>
<context>
    <name>ProjectSession</name>
    <message>
        <location filename="../src/messaging/ProjectSession.cpp" line="+153"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>正在发送消息,请先停止发送.</source>
        <translation>A send is running; please stop it first.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>我的消息方案</source>
        <translation>My project</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新建消息方案</source>
        <translation>New project</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>新消息方案名</source>
        <translation>New project name</translation>
    </message>
</context>
<context>
    <name>ProjectStore</name>
    <message>
        <location filename="../src/messaging/ProjectStore.cpp" line="+155"/>
        <location line="+3"/>
        <location line="+29"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-32"/>
        <source>无法删除该消息方案，至少要存在个消息方案.</source>
        <translation>This project cannot be deleted: at least one project must remain.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>是否要删除消息方案 &quot;</source>
        <translation>Delete the project &quot;</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>是否删除所选消息?</source>
        <translation>Delete the selected messages?</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>[图文]-</source>
        <translation>[News]-</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>[图文HTML]-</source>
        <translation>[News HTML]-</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>[图片]-指定图片:</source>
        <translation>[Picture]-chosen picture:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>[图片]-向导图片:</source>
        <translation>[Picture]-guide picture:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>[图片]-文字转图片:</source>
        <translation>[Picture]-text to picture:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>[文件]:</source>
        <translation>[File]:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>[文本]-</source>
        <translation>[Text]-</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../src/ui/WidgetPrompt.cpp" line="+25"/>
        <source>是(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>否(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>RecallEngine</name>
    <message>
        <location filename="../src/messaging/RecallEngine.cpp" line="+60"/>
        <source>没有消息ID(个人微信发送或旧记录),无法撤回</source>
        <translation>No message ID (sent by personal WeChat or an old record); cannot recall</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+98"/>
        <source>发送已超过24小时,无法撤回</source>
        <translation>Sent more than 24 hours ago; cannot recall</translation>
    </message>
    <message>
        <location line="-17"/>
        <source>将撤回 %1 条消息(%2 位收信人,企业微信调用 %3 次).</source>
        <translation>%1 messages will be recalled (%2 recipients, %3 WeCom calls).</translation>
    </message>
    <message>
        <location line="+5"/>
        <source><byte value="xd"/>
其中 %1 条与勾选的消息是同一次调用发出的,将一并撤回.</source>
        <translation><byte value="xd"/>
%1 of them were sent in the same call as the checked messages and will be recalled with them.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source><byte value="xd"/>
另有 %1 条无法撤回(超过24小时或没有消息ID).</source>
        <translation><byte value="xd"/>
%1 more cannot be recalled (older than 24 hours or without a message ID).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source><byte value="xd"/>
%1 条此前已撤回,将跳过.</source>
        <translation><byte value="xd"/>
%1 were recalled earlier and will be skipped.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source><byte value="xd"/>
撤回后不可恢复,是否撤回?</source>
        <translation><byte value="xd"/>
A recall cannot be undone. Recall them?</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>此前已撤回</source>
        <translation>Recalled earlier</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>企业微信找不到这条消息(msgid无效)</source>
        <translation>WeCom does not know this message (invalid msgid)</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+110"/>
        <source>接口错误: </source>
        <translation>API error: </translation>
    </message>
    <message>
        <location line="-102"/>
        <location line="+10"/>
        <location line="+6"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-16"/>
        <source>正在发送消息,请先停止发送.</source>
        <translation>A send is running; please stop it first.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>所选消息均已撤回.</source>
        <translation>The selected messages are all recalled already.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>没有可撤回的消息(只能撤回24小时内经企业微信发送的消息).</source>
        <translation>No message can be recalled (only messages sent through WeCom within 24 hours can).</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>无法获取access_token</source>
        <translation>Could not get an access_token</translation>
    </message>
</context>
<context>
    <name>RecipientCommands</name>
    <message>
        <location filename="../src/messaging/RecipientCommands.cpp" line="+90"/>
        <location line="+4"/>
        <location line="+28"/>
        <location line="+11"/>
        <location line="+27"/>
        <location line="+51"/>
        <location line="+3"/>
        <location line="+11"/>
        <location line="+12"/>
        <location line="+3"/>
        <location line="+11"/>
        <location line="+13"/>
        <location line="+13"/>
        <location line="+51"/>
        <location line="+31"/>
        <location line="+99"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-368"/>
        <source>请选择收信人.</source>
        <translation>Please choose a recipient.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>待发列表</source>
        <translation>Pending list</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>已发列表</source>
        <translation>Sent list</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>是否要删除&lt;</source>
        <translation>Delete the selected recipients of &lt;</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>&gt;当前选中的收信人?</source>
        <translation>&gt;?</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+246"/>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="-246"/>
        <source>数据出现异常，错误代码:<byte value="xd"/>
</source>
        <translation>Unexpected data; error code:<byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>%1 位收信人的发送结果未知(请求已发出但没有得到回答,可能已经收到).<byte value="xd"/>
是否也勾选它们,在下次发送时重新发送?</source>
        <translation>The outcome of %1 recipients is unknown (the request left but got no answer; they may have received it).<byte value="xd"/>
Check them too, so that the next send sends to them again?</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>是否要清空待发列表?</source>
        <translation>Clear the pending list?</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>是否要清空已发列表?</source>
        <translation>Clear the sent list?</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>是否清除&lt;待发列表&gt;中所有收信人的&apos;附加消息内容&apos;？</source>
        <translation>Clear the &apos;extra content&apos; of every recipient in the &lt;pending list&gt;?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>是否清除&lt;已发列表&gt;中所有收信人的&apos;附加消息内容&apos;？</source>
        <translation>Clear the &apos;extra content&apos; of every recipient in the &lt;sent list&gt;?</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>&lt;已发列表&gt;中没有已发送的收信人.</source>
        <translation>The &lt;sent list&gt; has no sent recipients.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>是否将&lt;已发列表&gt;所有收信人状态设为 &quot;未发送&quot;?</source>
        <translation>Set every recipient of the &lt;sent list&gt; to &quot;not sent&quot;?</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>请选择&lt;已发短列表&gt;的收信人.</source>
        <translation>Please choose recipients of the &lt;sent list&gt;.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&lt;待发列表&gt;中没有未发送的收信人.</source>
        <translation>The &lt;pending list&gt; has no unsent recipients.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>是否将&lt;待发列表&gt;所有收信人状态设为 &quot;已发送&quot;?</source>
        <translation>Set every recipient of the &lt;pending list&gt; to &quot;sent&quot;?</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>请选择&lt;待发列表&gt;的收信人.</source>
        <translation>Please choose recipients of the &lt;pending list&gt;.</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+13"/>
        <source>请选择&quot;待发列表&quot;中的收信人.</source>
        <translation>Please choose recipients in the &quot;pending list&quot;.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>修改收信人名称</source>
        <translation>Rename recipient</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>收信人名称:             </source>
        <translation>Recipient name:             </translation>
    </message>
    <message>
        <location line="+29"/>
        <source>”待发列表“中无任何内容可导出</source>
        <translation>The &quot;pending list&quot; has nothing to export</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>”已发列表“中无任何内容可导出</source>
        <translation>The &quot;sent list&quot; has nothing to export</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>文本文件 (*.txt);;CSV (UTF-8) (*.csv)</source>
        <translation>Text files (*.txt);;CSV (UTF-8) (*.csv)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>待发列表清单.txt</source>
        <translation>pending list.txt</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>已发列表清单.txt</source>
        <translation>sent list.txt</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>收信人名称</source>
        <translation>Recipient</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>帐号</source>
        <translation>Account</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>附加消息内容</source>
        <translation>Extra content</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>导出失败: </source>
        <translation>Export failed: </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>导出“待发列表”完成,是否现在打开文件存放的目录?</source>
        <translation>The &quot;pending list&quot; was exported. Open the folder that holds the file now?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>导出“已发列表”完成,是否现在打开文件存放的目录?</source>
        <translation>The &quot;sent list&quot; was exported. Open the folder that holds the file now?</translation>
    </message>
    <message>
        <location line="+97"/>
        <source>名称: </source>
        <translation>Name: </translation>
    </message>
    <message>
        <location line="+0"/>
        <source> 不在通讯簿中,是否要添加至待发列表?</source>
        <translation> is not in the address book. Add it to the pending list?</translation>
    </message>
</context>
<context>
    <name>RecipientListController</name>
    <message>
        <location filename="../src/messaging/ui/RecipientListController.cpp" line="+40"/>
        <source>搜索/添加收信人</source>
        <translation>Search/add recipients</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+196"/>
        <source>添加收信人</source>
        <translation>Add recipient</translation>
    </message>
    <message>
        <location line="-195"/>
        <source>全部勾选/全部不勾选</source>
        <translation>Check all/uncheck all</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>附加内容</source>
        <translation>Extra content</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+73"/>
        <source>查看/编辑附加消息内容</source>
        <translation>View/edit the extra content</translation>
    </message>
    <message>
        <location line="-70"/>
        <source>更多</source>
        <translation>More</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>删除收信人(&amp;D)</source>
        <translation>&amp;Delete recipients</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>修改收信人名称(&amp;E)...</source>
        <translation>R&amp;ename recipient...</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>全选(&amp;A)</source>
        <translation>Select &amp;all</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>全部勾选(&amp;Q)</source>
        <translation>Check all (&amp;Q)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>选中收信人置前(&amp;G)</source>
        <translation>Move selected to the top (&amp;G)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>选中收信人置后(&amp;H)</source>
        <translation>Move selected to the bottom (&amp;H)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>全部设为未发送</source>
        <translation>Set all to not sent</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>选中设为未发送</source>
        <translation>Set selected to not sent</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>全部设为已发送</source>
        <translation>Set all to sent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>选中设为已发送</source>
        <translation>Set selected to sent</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>清空待发消息列表(&amp;D)</source>
        <translation>Clear the pending list (&amp;D)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>清空已发消息列表(&amp;L)</source>
        <translation>Clear the sent &amp;list</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>删除&lt;待发消息列表&gt;所有附加消息内容</source>
        <translation>Delete all extra content of the &lt;pending list&gt;</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>删除&lt;已发消息列表&gt;所有附加消息内容</source>
        <translation>Delete all extra content of the &lt;sent list&gt;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>导出待发消息列表...</source>
        <translation>Export the pending list...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>导出已发消息列表..</source>
        <translation>Export the sent list..</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>请选择收信人</source>
        <translation>Please choose recipients</translation>
    </message>
</context>
<context>
    <name>RecipientListModel</name>
    <message>
        <location filename="../src/messaging/RecipientListModel.cpp" line="+233"/>
        <source>正在发送</source>
        <translation>Sending</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>已发送</source>
        <translation>Sent</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>发送失败</source>
        <translation>Failed</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>结果未知</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>未发送</source>
        <translation>Not sent</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>收信人名称</source>
        <translation>Recipient</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>附加消息内容</source>
        <translation>Extra content</translation>
    </message>
</context>
<context>
    <name>RecipientResolve</name>
    <message>
        <location filename="../src/contacts/RecipientResolve.cpp" line="+38"/>
        <source>[ERR00].(%1)既是企业微信通讯簿中成员或部门(%2)的名称，又是成员(%3)的帐号，无法确定收信人，请从通讯录添加或改用帐号.</source>
        <translation>[ERR00].(%1) is both the name of a member or department (%2) in the WeCom directory and the account of member (%3), so the recipient is unclear; please add it from the directory or use the account.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>[ERR00].企业微信通讯簿中有多个同名的成员或部门(%1)，无法确定收信人，请从通讯录添加或改用帐号.</source>
        <translation>[ERR00].The WeCom directory has several members or departments named (%1), so the recipient is unclear; please add it from the directory or use the account.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>[ERR00].企业微信通讯簿中找不到成员或部门(%1)</source>
        <translation>[ERR00].No member or department (%1) in the WeCom directory</translation>
    </message>
</context>
<context>
    <name>RemoteGridModel</name>
    <message>
        <location filename="../src/console/RemoteGridModel.cpp" line="+130"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>请勾选左侧</source>
        <translation>Please check the </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>列表.</source>
        <translation> list on the left.</translation>
    </message>
    <message>
        <location line="+71"/>
        <source> 第 </source>
        <translation> Page </translation>
    </message>
    <message>
        <location line="+0"/>
        <source> 页 </source>
        <translation> </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>共 </source>
        <translation>of </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> 页  [总记录数: </source>
        <translation> pages  [records: </translation>
    </message>
</context>
<context>
    <name>ReplySender</name>
    <message>
        <location filename="../src/console/ReplySender.cpp" line="+23"/>
        <source>服务器没有应答.</source>
        <translation>The server did not answer.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>消息已发送,但未能保存到消息中心: %1</source>
        <translation>The message was sent but could not be saved to the message centre: %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>发送图片消息失败.</source>
        <translation>Sending the picture message failed.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>发送文件消息失败.</source>
        <translation>Sending the file message failed.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>发送文本消息失败.</source>
        <translation>Sending the text message failed.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>文件不存在: %1</source>
        <translation>File does not exist: %1</translation>
    </message>
</context>
<context>
    <name>ReportGrid</name>
    <message>
        <location filename="../src/console/ReportGrid.cpp" line="+19"/>
        <location line="+7"/>
        <source>报表名称</source>
        <translation>Report name</translation>
    </message>
    <message>
        <location line="-8"/>
        <location line="+10"/>
        <source>报表ID</source>
        <translation>Report ID</translation>
    </message>
    <message>
        <location line="-10"/>
        <location line="+11"/>
        <source>模块序号</source>
        <translation>Module no.</translation>
    </message>
    <message>
        <location line="-11"/>
        <location line="+12"/>
        <source>模块分组</source>
        <translation>Module group</translation>
    </message>
    <message>
        <location line="-11"/>
        <location line="+12"/>
        <source>功能分类序号</source>
        <translation>Category no.</translation>
    </message>
    <message>
        <location line="-12"/>
        <location line="+13"/>
        <source>功能分类</source>
        <translation>Category</translation>
    </message>
    <message>
        <location line="-13"/>
        <location line="+14"/>
        <source>身份验证</source>
        <translation>Authentication</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>查询控件</source>
        <translation>Query controls</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>授权成员</source>
        <translation>Authorised members</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>修改人</source>
        <translation>Modified by</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+14"/>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>修改时间</source>
        <translation>Modified</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>报表SQL</source>
        <translation>Report SQL</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+26"/>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <location line="-25"/>
        <location line="+25"/>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <location line="-49"/>
        <location line="+9"/>
        <source>启用</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <location filename="../src/console/ReportGrid.h" line="+39"/>
        <source>报表</source>
        <translation>Report</translation>
    </message>
</context>
<context>
    <name>ReportRecords</name>
    <message>
        <location filename="../src/console/ReportRecords.cpp" line="+12"/>
        <source>日期(YYYYMMDD)</source>
        <translation>Date (YYYYMMDD)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>日期(YYYY-MM-DD)</source>
        <translation>Date (YYYY-MM-DD)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>文本框(TextBox)</source>
        <translation>Text box (TextBox)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>组合框(ComboBox)</source>
        <translation>Combo box (ComboBox)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>多选框(Multbox)</source>
        <translation>Multi-select (Multbox)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>网格标题(GridTitle)</source>
        <translation>Grid title (GridTitle)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>查询语句(条件)</source>
        <translation>Query (conditions)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>存储过程</source>
        <translation>Stored procedure</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>查询语句(变量)</source>
        <translation>Query (variables)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>成员验证</source>
        <translation>Member check</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>报表授权</source>
        <translation>Report authorisation</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>链接地址:分组统计</source>
        <translation>Link: grouped totals</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>链接地址:分页显示</source>
        <translation>Link: paged display</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>请输入报表名称.</source>
        <translation>Please enter the report name.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>未指定企业及自建应用</source>
        <translation>No corporation or custom app chosen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>请输入数据字段名称.</source>
        <translation>Please enter the data field name.</translation>
    </message>
</context>
<context>
    <name>RunStore</name>
    <message>
        <location filename="../src/records/RunStore.cpp" line="+105"/>
        <source>已撤回</source>
        <translation>Recalled</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+14"/>
        <source>已发送</source>
        <translation>Sent</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>结果未知</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>发送失败</source>
        <translation>Failed</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>文本</source>
        <translation>Text</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>图文</source>
        <translation>News</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>图文(HTML)</source>
        <translation>News (HTML)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>图片</source>
        <translation>Picture</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>文件</source>
        <translation>File</translation>
    </message>
</context>
<context>
    <name>ScheduleRules</name>
    <message>
        <location filename="../src/schedule/ScheduleRules.cpp" line="+49"/>
        <source>未计划</source>
        <translation>Not scheduled</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>成功: </source>
        <translation>Succeeded: </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>失败: </source>
        <translation>Failed: </translation>
    </message>
    <message>
        <location line="+57"/>
        <source>小时</source>
        <translation>hours</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>分钟</source>
        <translation>minutes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>秒</source>
        <translation>seconds</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+2"/>
        <location line="+1"/>
        <location line="+6"/>
        <source>每 </source>
        <translation>Every </translation>
    </message>
    <message>
        <location line="-9"/>
        <source> 天的 </source>
        <translation> days at </translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+4"/>
        <location line="+2"/>
        <location line="+3"/>
        <source> 执行。</source>
        <translation>.</translation>
    </message>
    <message>
        <location line="-7"/>
        <source> 天在 </source>
        <translation> days between </translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+6"/>
        <source> 和 </source>
        <translation> and </translation>
    </message>
    <message>
        <location line="-5"/>
        <location line="+5"/>
        <source> 之间、</source>
        <translation>, </translation>
    </message>
    <message>
        <location line="-2"/>
        <source>在每天的 </source>
        <translation>Every day at </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>每天在 </source>
        <translation>Every day between </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>将在 </source>
        <translation>Schedule used between </translation>
    </message>
    <message>
        <location line="+0"/>
        <source> 到 </source>
        <translation> and </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>之间使用计划。</source>
        <translation>.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>将从 </source>
        <translation>Schedule used from </translation>
    </message>
    <message>
        <location line="+0"/>
        <source> 开始使用计划。</source>
        <translation> on.</translation>
    </message>
</context>
<context>
    <name>SendEngine</name>
    <message>
        <location filename="../src/messaging/SendEngine.cpp" line="+45"/>
        <source>本次发送: 成功 %1 位, 失败 %2 位, 结果未知 %3 位.</source>
        <translation>This run: %1 sent, %2 failed, %3 unknown.</translation>
    </message>
    <message>
        <location line="+106"/>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="+3"/>
        <source><byte value="xd"/>
<byte value="xd"/>
发送已中止,%1 位勾选的收信人尚未发送.</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
The send was stopped; %1 checked recipients were not sent yet.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>不允许发送空消息，请新建或编辑消息内容</source>
        <translation>An empty message cannot be sent; please create or edit the message content</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>图文消息标题不能为空.</source>
        <translation>The news title must not be empty.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>摘要不能为空．请取消指定摘要或输入摘要内容.</source>
        <translation>The summary must not be empty. Untick &quot;summary&quot; or enter one.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>正文不能为空.请输入正文内容或指定摘要.</source>
        <translation>The body must not be empty. Enter a body or a summary.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>标题不能为空.</source>
        <translation>The title must not be empty.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>摘要不能为空．请输入摘要内容.</source>
        <translation>The summary must not be empty. Please enter one.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>正文(HTML)不能为空.请输入正文内容.</source>
        <translation>The body (HTML) must not be empty. Please enter it.</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+6"/>
        <location line="+5"/>
        <location line="+5"/>
        <location line="+7"/>
        <location line="+3"/>
        <location line="+20"/>
        <location line="+3"/>
        <location line="+5"/>
        <location line="+277"/>
        <location line="+4"/>
        <location line="+5"/>
        <location filename="../src/messaging/SendEngineOutcome.cpp" line="+208"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-334"/>
        <source>请先登录个人微信号.      </source>
        <translation>Please log in to personal WeChat first.      </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>企业微信尚未配置.</source>
        <translation>WeCom is not configured yet.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>尚未获取微信成员列表，请从左侧列表中获取.</source>
        <translation>The WeChat member list has not been fetched yet; please fetch it in the list on the left.</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+313"/>
        <source>完成消息发送，请确认.</source>
        <translation>The messages were sent.</translation>
    </message>
    <message>
        <location line="-310"/>
        <source>待发列表中没有勾选的收信人,请先添加或勾选收信人.</source>
        <translation>The pending list has no checked recipients; please add or check recipients first.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>今日发送配额剩余 %1 条(座席数 %2 × 200,今日已发送 %3 条),本次将发送 %4 位收信人,超出的部分企业微信不会送达.</source>
        <translation>%1 messages of today&apos;s quota remain (%2 seats × 200, %3 sent today); this run sends to %4 recipients, and WeCom will not deliver beyond the quota.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>是否继续发送?</source>
        <translation>Go on sending?</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>是否开始发送消息?</source>
        <translation>Start sending?</translation>
    </message>
    <message>
        <location line="+118"/>
        <source>正在检查待发列表...</source>
        <translation>Checking the pending list...</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>[ERR00].企业微信通讯簿中找不到成员或部门(</source>
        <translation>[ERR00].No member or department in the WeCom directory (</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>第%1段(共%2段)发送失败: </source>
        <translation>Part %1 (of %2) failed: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>发送失败: </source>
        <translation>failed: </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>已送达,再次发送时不会重复.</source>
        <translation>delivered; sending again will not repeat them.</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>重新发送结束,以下 %1 位收信人发送失败:<byte value="xd"/>
</source>
        <translation>The resend ended; these %1 recipients failed:<byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>发送结束,%1 位收信人的结果未知(请求已发出但没有得到回答,可能已送达).<byte value="xd"/>
它们在待发列表中显示为&quot;结果未知&quot;且未勾选;确认未收到后勾选即可重新发送.</source>
        <translation>The send ended; the outcome of %1 recipients is unknown (the request left but got no answer; it may have been delivered).<byte value="xd"/>
They show as &quot;Unknown&quot; in the pending list, unchecked; check them to send again once you know they did not receive it.</translation>
    </message>
    <message>
        <location filename="../src/messaging/SendEngineCalls.cpp" line="+59"/>
        <source>无法获取access_token</source>
        <translation>Could not get an access_token</translation>
    </message>
    <message>
        <location line="+76"/>
        <source>企业微信限制调用频率(%1),%2 毫秒后重试</source>
        <translation>WeCom limits the call rate (%1); retrying in %2 ms</translation>
    </message>
    <message>
        <location line="+92"/>
        <source>带密码的图文需要指定收信人密码<byte value="xd"/>
请至[本地通讯簿]维护 &lt;</source>
        <translation>A news message with a password needs the recipient&apos;s password<byte value="xd"/>
Please set the password of &lt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&gt; 对应的密码.</source>
        <translation>&gt; in the [local address book].</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>使用自建服务器链接样式，无法正常访问</source>
        <translation>The own server link style cannot be reached</translation>
    </message>
    <message>
        <location line="+48"/>
        <location line="+40"/>
        <source>找不到图片，请检查是否存在.<byte value="xd"/>
位置:</source>
        <translation>Picture not found; please check that it exists.<byte value="xd"/>
Location: </translation>
    </message>
    <message>
        <location line="-37"/>
        <source>图片上传失败: </source>
        <translation>Picture upload failed: </translation>
    </message>
    <message>
        <location line="+86"/>
        <source>无法读取图片:</source>
        <translation>Could not read the picture: </translation>
    </message>
    <message>
        <location filename="../src/messaging/SendEngineOutcome.cpp" line="-179"/>
        <source>本次发送</source>
        <translation>This run </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>,</source>
        <translation>, </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>已于 %1 送达</source>
        <translation> delivered on %1</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>未知错误(没有结果)</source>
        <translation>Unknown error (no result)</translation>
    </message>
    <message>
        <location line="+122"/>
        <source>结果未知(请求已发出,没有得到回答;可能已送达,不会自动重发): </source>
        <translation>Unknown outcome (the request left without an answer; it may have been delivered and is not resent automatically): </translation>
    </message>
    <message>
        <location line="+13"/>
        <source>%1 位收信人发送失败,第一位(%2):</source>
        <translation>%1 recipients failed; the first (%2):</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>发送消息失败.<byte value="xd"/>
<byte value="xd"/>
原因:</source>
        <translation>Sending the message failed.<byte value="xd"/>
<byte value="xd"/>
Reason: </translation>
    </message>
    <message>
        <location line="+15"/>
        <source>发送消息失败.<byte value="xd"/>
原因:</source>
        <translation>Sending the message failed.<byte value="xd"/>
Reason: </translation>
    </message>
    <message>
        <location line="+38"/>
        <source>].企业微信成员未关注或已被禁用(</source>
        <translation>].The WeCom member has not joined or is disabled (</translation>
    </message>
</context>
<context>
    <name>SendPacer</name>
    <message>
        <location filename="../src/messaging/SendPacer.cpp" line="+32"/>
        <source>等待中: 成员 %1 每分钟最多接收 %2 条消息</source>
        <translation>Waiting: member %1 receives at most %2 messages a minute</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>等待中: 成员 %1 每小时最多接收 %2 条消息</source>
        <translation>Waiting: member %1 receives at most %2 messages an hour</translation>
    </message>
</context>
<context>
    <name>ServerAccounts</name>
    <message>
        <location filename="../src/console/ServerAccounts.cpp" line="+61"/>
        <source>请输入连接名.</source>
        <translation>Please enter the connection name.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>请输入连接地址.</source>
        <translation>Please enter the connection address.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>请输入用户名.</source>
        <translation>Please enter the user name.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>连接名:</source>
        <translation>Connection name:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source> 已存在,请重新输入.</source>
        <translation> exists already; please enter another.</translation>
    </message>
</context>
<context>
    <name>ServerConnectionTest</name>
    <message>
        <location filename="../src/console/ServerConnectionTest.cpp" line="+19"/>
        <source>服务程序不存在: %1</source>
        <translation>Service program not found: %1</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>数据库连接测试超时.</source>
        <translation>The database connection test timed out.</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>此测试以当前用户 %1 的身份进行.</source>
        <translation>This test ran as the current user %1.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>服务以用户 %1 运行; 经本地套接字连接时, 数据库按操作系统用户认证 (peer), 服务得到的结果可能不同. 以服务的身份测试:<byte value="xd"/>
  sudo -u %1 %2 --config %3 --check-database</source>
        <translation>The service runs as the user %1; over the local socket the database authenticates by operating-system user (peer), so the service may get another answer. To test as the service would:<byte value="xd"/>
  sudo -u %1 %2 --config %3 --check-database</translation>
    </message>
</context>
<context>
    <name>ServerInstallation</name>
    <message>
        <location filename="../src/console/ServerInstallation.cpp" line="+19"/>
        <source>企业自建服务器</source>
        <translation>Corporate server</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>服务端口, 企业号授权刷新, 通讯录数据同步, 自定义作业调度</source>
        <translation>Service port, WeCom authorisation refresh, directory sync, custom job scheduling</translation>
    </message>
</context>
<context>
    <name>ServerLogin</name>
    <message>
        <location filename="../src/console/ServerLogin.cpp" line="+27"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>请输入用户ID.</source>
        <translation>Please enter the user ID.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>请输入密码.</source>
        <translation>Please enter the password.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>登录失败.<byte value="xd"/>
错误原因:</source>
        <translation>Login failed.<byte value="xd"/>
Reason: </translation>
    </message>
</context>
<context>
    <name>ServiceControl</name>
    <message>
        <location filename="../src/console/ServiceControl.cpp" line="+7"/>
        <source>异常</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>未安装</source>
        <translation>Not installed</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>已停止</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>启动中</source>
        <translation>Starting</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>停止中</source>
        <translation>Stopping</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>已启动</source>
        <translation>Running</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>重启中</source>
        <translation>Restarting</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>未知</source>
        <translation>Unknown</translation>
    </message>
</context>
<context>
    <name>StartupLogic</name>
    <message>
        <location filename="../src/app/StartupLogic.cpp" line="+67"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>当前消息内容已修改，是否保存？</source>
        <translation>The current message has changed. Save it?</translation>
    </message>
</context>
<context>
    <name>StartupPassword</name>
    <message>
        <location filename="../src/records/StartupPassword.cpp" line="+68"/>
        <source>登录</source>
        <translation>Log in</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>密码错误，请重新输入</source>
        <translation>Wrong password; please try again</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+4"/>
        <location line="+3"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>新密码与确认密码不一致,请重新设置.</source>
        <translation>The new password and its confirmation differ; please set it again.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>你的密码设置为空，登录将不需要输入密码，是否确定?</source>
        <translation>Your password is empty, so logging in will not ask for one. Are you sure?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>完成本地登录密码设置,请确认.</source>
        <translation>The local login password is set.</translation>
    </message>
</context>
<context>
    <name>SystemLogGrid</name>
    <message>
        <location filename="../src/console/SystemLogGrid.cpp" line="+5"/>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>DataTag</source>
        <translation>DataTag</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/console/SystemLogGrid.h" line="+20"/>
        <source>日志类型</source>
        <translation>Log type</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+6"/>
        <source>错误码</source>
        <translation>Error code</translation>
    </message>
    <message>
        <location line="-5"/>
        <location line="+5"/>
        <source>日志内容</source>
        <translation>Log text</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>作业日志</source>
        <translation>Job log</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>系统日志</source>
        <translation>System log</translation>
    </message>
</context>
<context>
    <name>SystemdServiceControl</name>
    <message>
        <location filename="../src/console/SystemdServiceControl.cpp" line="+21"/>
        <source>找不到程序 %1.</source>
        <translation>Program %1 not found.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>%1 没有在时限内结束.</source>
        <translation>%1 did not finish in time.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>systemctl %1 失败 (%2).</source>
        <translation>systemctl %1 failed (%2).</translation>
    </message>
    <message>
        <location line="+138"/>
        <source>文件 %1 不存在.</source>
        <translation>File %1 does not exist.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>无法读取 %1: %2</source>
        <translation>Could not read %1: %2</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>无法写入 %1: %2</source>
        <translation>Could not write %1: %2</translation>
    </message>
</context>
<context>
    <name>TADOMain</name>
    <message>
        <location filename="../src/data/TADOMain.cpp" line="+55"/>
        <source>无法创建数据文件夹 </source>
        <translation>Could not create the data folder </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>无法设置数据库文件权限 </source>
        <translation>Could not set the database file&apos;s permissions </translation>
    </message>
</context>
<context>
    <name>TemplateStore</name>
    <message>
        <location filename="../src/console/TemplateStore.cpp" line="+31"/>
        <source>请输入模版名称.</source>
        <translation>Please enter the template name.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>请输入链接地址.</source>
        <translation>Please enter the link address.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>指定摘要.</source>
        <translation>Set a summary.</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+7"/>
        <source>图片过大,请选择500KB以下的图片</source>
        <translation>The picture is too large; please choose one under 500 KB</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>图片格式不正确.</source>
        <translation>The picture format is not valid.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>图片上传失败.</source>
        <translation>Picture upload failed.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>服务器未确认保存,数据未保存.</source>
        <translation>The server did not confirm the save; the data was not saved.</translation>
    </message>
</context>
<context>
    <name>TextViewer</name>
    <message>
        <location filename="../src/ui/TextViewer.cpp" line="+22"/>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TfrmAccountAdmin</name>
    <message>
        <location filename="../src/console/ui/TfrmAccountAdmin.cpp" line="+27"/>
        <source>连接管理</source>
        <translation>Connections</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+55"/>
        <source>新建连接</source>
        <translation>New connection</translation>
    </message>
    <message>
        <location line="-53"/>
        <location line="+66"/>
        <source>修改连接</source>
        <translation>Edit connection</translation>
    </message>
    <message>
        <location line="-65"/>
        <source>删除连接</source>
        <translation>Delete connection</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>连接名</source>
        <translation>Connection name</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>连接地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>登录名</source>
        <translation>Login name</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>保存密码</source>
        <translation>Save password</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>全选(&amp;A)</source>
        <translation>Select &amp;all</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新建连接(&amp;N)</source>
        <translation>&amp;New connection</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>修改连接(&amp;E)</source>
        <translation>&amp;Edit connection</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <location line="+3"/>
        <source> 共 </source>
        <translation> </translation>
    </message>
    <message>
        <location line="+0"/>
        <source> 项</source>
        <translation> items</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+13"/>
        <location line="+6"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-19"/>
        <source>请选择要修改的连接.</source>
        <translation>Please choose the connection to edit.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>请选择要删除的项</source>
        <translation>Please choose the items to delete</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>是否要删除: </source>
        <translation>Delete: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>是否要删除选中的 </source>
        <translation>Delete the selected </translation>
    </message>
    <message>
        <location line="+0"/>
        <source> 个项?</source>
        <translation> items?</translation>
    </message>
</context>
<context>
    <name>TfrmAccountModi</name>
    <message>
        <location filename="../src/console/ui/TfrmAccountModi.cpp" line="+32"/>
        <source>保存密码</source>
        <translation>Save password</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>登录成功后记住本机的登录凭证(不保存密码本身)</source>
        <translation>Remember this computer&apos;s login after a successful login (the password itself is not saved)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>连接名:</source>
        <translation>Connection name:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>连接地址:</source>
        <translation>Address:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>用户名:</source>
        <translation>User name:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>不加密连接(旧服务器)</source>
        <translation>Unencrypted connection (old servers)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>仅用于未启用加密连接(LinkTls=0)的服务器</source>
        <translation>Only for servers without encrypted connections (LinkTls=0)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>确认</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>TfrmAddressBook</name>
    <message>
        <location filename="../src/contacts/ui/TfrmAddressBook.cpp" line="+89"/>
        <source>本地通讯簿</source>
        <translation>Local address book</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>添加联系人(&amp;E)</source>
        <translation>Add contact (&amp;E)</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+161"/>
        <source>删除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <location line="-159"/>
        <source>属性(&amp;R)</source>
        <translation>P&amp;roperties</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>删除所有记录</source>
        <translation>Delete all records</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>关闭(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>工具(&amp;T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>导入(&amp;I)</source>
        <translation>&amp;Import</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+2"/>
        <source>CSV文件(*.csv)...</source>
        <translation>CSV file (*.csv)...</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>导出(&amp;E)</source>
        <translation>&amp;Export</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>合并重复行</source>
        <translation>Merge duplicate rows</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>密码工具</source>
        <translation>Password tools</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>当前选中项重新生成随机密码</source>
        <translation>New random password for the selected</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>全部重新生成随机密码</source>
        <translation>New random passwords for all</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>删除当前选中项随机密码</source>
        <translation>Delete the random password of the selected</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>删除全部随机密码</source>
        <translation>Delete all random passwords</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>输入名称或手机号码的开头</source>
        <translation>Type the start of a name or mobile number</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>更多列</source>
        <translation>More columns</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>搜索(&amp;G)</source>
        <translation>Search (&amp;G)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>显示所有</source>
        <translation>Show all</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>公司</source>
        <translation>Company</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>部门</source>
        <translation>Department</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>办公室</source>
        <translation>Office</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>职位</source>
        <translation>Position</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>分组:</source>
        <translation>Group:</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>添加&gt;</source>
        <translation>Add&gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;移除</source>
        <translation>&lt;Remove</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>全选</source>
        <translation>Select all</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+79"/>
        <location line="+23"/>
        <location line="+216"/>
        <source>计数:</source>
        <translation>Count:</translation>
    </message>
    <message>
        <location line="-309"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>上一页</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>下一页</source>
        <translation>Next page</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>密码长度:</source>
        <translation>Password length:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>数字</source>
        <translation>Digits</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>小写字母</source>
        <translation>Lower case</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>大写字母</source>
        <translation>Upper case</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>标点符号</source>
        <translation>Punctuation</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>每页:</source>
        <translation>Per page:</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>(空)</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>选择所有行(&amp;A)</source>
        <translation>Select &amp;all rows</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>添加联系人(&amp;A)...</source>
        <translation>&amp;Add contact...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>修改联系人(&amp;E)</source>
        <translation>&amp;Edit contact</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>共%1记录%2/%3</source>
        <translation>%1 record(s), page %2/%3</translation>
    </message>
    <message>
        <location line="+52"/>
        <location line="+17"/>
        <location line="+6"/>
        <location line="+17"/>
        <location line="+3"/>
        <location line="+4"/>
        <location line="+9"/>
        <location line="+3"/>
        <location line="+4"/>
        <location line="+8"/>
        <location line="+3"/>
        <location line="+7"/>
        <location line="+9"/>
        <location line="+6"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-96"/>
        <location line="+17"/>
        <location line="+39"/>
        <location line="+34"/>
        <source>请选择联系人.</source>
        <translation>Please choose a contact.</translation>
    </message>
    <message>
        <location line="-69"/>
        <location line="+73"/>
        <source>是否要删除联系人:</source>
        <translation>Delete the contact: </translation>
    </message>
    <message>
        <location line="-72"/>
        <location line="+73"/>
        <source>是否要删除选中的 </source>
        <translation>Delete the selected </translation>
    </message>
    <message>
        <location line="-73"/>
        <location line="+42"/>
        <location line="+17"/>
        <source> 个联系人</source>
        <translation> contacts</translation>
    </message>
    <message>
        <location line="-50"/>
        <location line="+73"/>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location line="-73"/>
        <source>是否要删除全部通讯簿中的记录?</source>
        <translation>Delete every record of the address book?</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>是否对通讯簿数据进行合并重复行操作?</source>
        <translation>Merge the duplicate rows of the address book?</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>(将会合并相同的记录)</source>
        <translation>(identical records will be merged)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>通讯簿没有可合并的重复行</source>
        <translation>The address book has no duplicate rows to merge</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>完成通讯簿重复行合并操作</source>
        <translation>Duplicate rows merged</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>是否将选中的联系人的重新生成&quot;随机密码&quot;?</source>
        <translation>Make new &quot;random passwords&quot; for the selected contacts?</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+17"/>
        <source>完成随机密码生成，共</source>
        <translation>Random passwords made: </translation>
    </message>
    <message>
        <location line="-10"/>
        <source>是否要将通讯簿中所有联系人的重新生成&quot;随机密码&quot;?</source>
        <translation>Make new &quot;random passwords&quot; for every contact of the address book?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>通讯簿中没有任何联系人.</source>
        <translation>The address book has no contacts.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>的 &quot;随机密码&quot;?</source>
        <translation>&apos;s &quot;random password&quot;?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> 个联系人的 &quot;随机密码&quot;?</source>
        <translation> contacts&apos; &quot;random passwords&quot;?</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>是否要删除通讯簿中所有联系人的&quot;随机密码&quot;?</source>
        <translation>Delete the &quot;random passwords&quot; of every contact of the address book?</translation>
    </message>
</context>
<context>
    <name>TfrmAddressbookGuide</name>
    <message>
        <location filename="../src/contacts/ui/TfrmAddressbookGuide.cpp" line="+81"/>
        <source>导入/导出向导</source>
        <translation>Import/export guide</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>请选择导入的文件:</source>
        <translation>File to import:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>导出文件保存为:</source>
        <translation>Save the export as:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>浏览(&amp;B)...</source>
        <translation>&amp;Browse...</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>文本字段</source>
        <translation>Text fields</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>通讯簿字段</source>
        <translation>Address book fields</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>UTF-8 (带BOM,推荐)</source>
        <translation>UTF-8 (with BOM, recommended)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>GBK</source>
        <translation>GBK</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>映射(&amp;M)...</source>
        <translation>&amp;Map...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>全选(&amp;S)</source>
        <translation>&amp;Select all</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>清空(&amp;R)</source>
        <translation>Clea&amp;r</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+271"/>
        <source>请选择输出的字段</source>
        <translation>Please choose the fields to write</translation>
    </message>
    <message>
        <location line="-314"/>
        <location line="+46"/>
        <source>文件编码:</source>
        <translation>Encoding:</translation>
    </message>
    <message>
        <location line="-51"/>
        <source>自动检测 (UTF-8 或 GB18030)</source>
        <translation>Detect (UTF-8 or GB18030)</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>示例 (第一条记录)</source>
        <translation>Sample (first record)</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>停止导入</source>
        <translation>Stop import</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>上一步(&amp;B)</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+45"/>
        <source>下一步(&amp;N)</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <location line="-44"/>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>CSV文件(*.csv *.txt)</source>
        <translation>CSV files (*.csv *.txt)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>CSV格式文件(*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>通讯簿.csv</source>
        <translation>address book.csv</translation>
    </message>
    <message>
        <location line="+65"/>
        <location line="+6"/>
        <location line="+5"/>
        <location line="+24"/>
        <location line="+72"/>
        <location line="+4"/>
        <location line="+31"/>
        <location line="+2"/>
        <location line="+25"/>
        <location line="+13"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-182"/>
        <source>未找到文件.</source>
        <translation>File not found.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>文件是空的.</source>
        <translation>The file is empty.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>文件编码: %1，共 %2 条记录 (不含标题行)</source>
        <translation>Encoding: %1, %2 records (header not counted)</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>请选择导出保存的文件名.</source>
        <translation>Please choose the file name to export to.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>完成</source>
        <translation>Finish</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>请映射字段.</source>
        <translation>Please map the fields.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>请映射&quot;名称&quot;字段: 每个联系人都需要名称.</source>
        <translation>Please map the &quot;Name&quot; field: every contact needs a name.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>正在导入中</source>
        <translation>Importing</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>第</source>
        <translation>record </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> 条</source>
        <translation> </translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+44"/>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="-38"/>
        <source>导入完成,</source>
        <translation>Import finished, </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>，请确认.</source>
        <translation>.</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>部分导入失败.ERROR:</source>
        <translation>Part of the import failed. ERROR: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>请检查导入文件的内容及格式是否符合要求.</source>
        <translation>Please check that the file&apos;s content and format are as required.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>已存在,是否要替换？</source>
        <translation> exists already. Replace it?</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>无法写入文件:</source>
        <translation>Could not write the file: </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>成功导出文件完成.是否指向文件目录</source>
        <translation>The file was exported. Open its folder?</translation>
    </message>
</context>
<context>
    <name>TfrmAddressbookedit</name>
    <message>
        <location filename="../src/contacts/ui/TfrmAddressBook.cpp" line="-425"/>
        <source>联系人:</source>
        <translation>Contact:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>联系人</source>
        <translation>Contact</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>保存并关闭</source>
        <translation>Save and close</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>名称不能为空,请重新输入.</source>
        <translation>The name must not be empty; please enter it again.</translation>
    </message>
</context>
<context>
    <name>TfrmAttachmentGuide</name>
    <message>
        <location filename="../src/guides/ui/TfrmAttachmentGuide.cpp" line="+32"/>
        <location line="+93"/>
        <source>文件名</source>
        <translation>File name</translation>
    </message>
    <message>
        <location line="-93"/>
        <source>路径</source>
        <translation>Path</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>…共%1项</source>
        <translation>…%1 items in all</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>图片&amp;文件分配向导</source>
        <translation>Picture &amp; file guide</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>把图片或文件按文件名分配给收信人: 文件名(不含扩展名)与收信人名称相符的文件, 成为该收信人的图片或附件, 例如每人一份以姓名命名的PDF工资单.</source>
        <translation>Assigns pictures or files to recipients by file name: a file whose name (without extension) matches a recipient&apos;s name becomes that recipient&apos;s picture or attachment, e.g. one PDF payslip per person named after them.</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+181"/>
        <source>添加指定目录中的所有文件...</source>
        <translation>Add every file of a folder...</translation>
    </message>
    <message>
        <location line="-171"/>
        <source>全选(&amp;S)</source>
        <translation>&amp;Select all</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>取消全选(&amp;R)</source>
        <translation>Unselect all (&amp;R)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>清空列表</source>
        <translation>Clear list</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>分配设置</source>
        <translation>Distribution settings</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>对比:</source>
        <translation>Compare:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>等于</source>
        <translation>Equals</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>包含</source>
        <translation>Contains</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>不包含</source>
        <translation>Does not contain</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>包含(反向)</source>
        <translation>Contained in</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>不包含(反向)</source>
        <translation>Not contained in</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>规则:</source>
        <translation>Rule:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>待发列表</source>
        <translation>Pending list</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>成员列表</source>
        <translation>Member list</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>来源:</source>
        <translation>Source:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>等于: 文件名就是收信人名称
包含: 文件名中有收信人名称
包含(反向): 收信人名称中有文件名
替换: 收信人原有的附加内容换成所分配的文件
追加: 所分配的文件加在原有内容之后
来源为成员列表时, 先清空待发列表中未发送过的收信人</source>
        <translation>Equals: the file name is the recipient&apos;s name
Contains: the file name holds the recipient&apos;s name
Contained in: the recipient&apos;s name holds the file name
Replace: the recipient&apos;s extra content becomes the assigned files
Append: the assigned files follow the earlier content
With the member list as source, the unsent recipients of the pending list are cleared first</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>上一步(&amp;B)</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+54"/>
        <source>下一步(&amp;N)</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <location line="-52"/>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>添加图片(&amp;S)...</source>
        <translation>Add pictures (&amp;S)...</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>添加文件(&amp;S)...</source>
        <translation>Add files (&amp;S)...</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>方式</source>
        <translation>Mode</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>替换</source>
        <translation>Replace</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>追加</source>
        <translation>Append</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>限定</source>
        <translation>Limit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>成员</source>
        <translation>Members</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>部门</source>
        <translation>Department</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>所有</source>
        <translation>All</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>开始分配(&amp;S)</source>
        <translation>&amp;Start assigning</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>文件(%1)</source>
        <translation>Files (%1)</translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+54"/>
        <location line="+10"/>
        <location line="+9"/>
        <location filename="../src/guides/ui/TfrmAttachmentGuideRun.cpp" line="+20"/>
        <location line="+5"/>
        <location line="+23"/>
        <location line="+9"/>
        <location line="+7"/>
        <location line="+11"/>
        <location line="+45"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-72"/>
        <source>以下文件未找到(或路径中含有&lt;、&gt;或换行), 未加入列表:</source>
        <translation>These files were not found (or their path holds &lt;, &gt; or a line break) and were not added:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>图片文件(*.jpg,*.png) (*.jpg *.png)</source>
        <translation>Pictures (*.jpg, *.png) (*.jpg *.png)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>所有文件(*.*) (*)</source>
        <translation>All files (*.*) (*)</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>请添加文件.</source>
        <translation>Please add files.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>请选择参与分配的文件:</source>
        <translation>Please choose the files to assign:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>以下文件已不存在, 不参与分配:</source>
        <translation>These files no longer exist and are left out:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>参与分配的文件(%1):</source>
        <translation>Files to assign (%1):</translation>
    </message>
    <message>
        <location filename="../src/guides/ui/TfrmAttachmentGuideRun.cpp" line="-100"/>
        <source>选择对比来源为:&quot;待发列表&quot;,&quot;待发件列表&quot;不能为空.</source>
        <translation>With &quot;pending list&quot; as source, the pending list must not be empty.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>成员列表中无任何成员，请刷新或获取成员.</source>
        <translation>The member list is empty; please refresh or fetch the members.</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+8"/>
        <location line="+76"/>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="-84"/>
        <source>出错：成员处理失败,请刷新后重试.<byte value="xd"/>
Info:</source>
        <translation>Error: processing the members failed; please refresh and try again.<byte value="xd"/>
Info:</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>以下收信人未分配:</source>
        <translation>These recipients got nothing:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>没有收信人的名称与所选文件的文件名相符, 未作分配.</source>
        <translation>No recipient&apos;s name matches the chosen files&apos; names; nothing was assigned.</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+18"/>
        <source>…共%1位</source>
        <translation>…%1 in all</translation>
    </message>
    <message>
        <location line="-15"/>
        <source>按&quot;%1&quot;对比, 名称只有一两个字的收信人可能得到别人的文件. 各收信人将得到的文件数:</source>
        <translation>Comparing by &quot;%1&quot;, recipients with a name of one or two characters may get someone else&apos;s file. Files each recipient will get:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>有收信人将得到多个文件, 是否继续?</source>
        <translation>Some recipients will get several files. Go on?</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>将分配给%1位收信人, %2位收信人没有相符的文件.</source>
        <translation>%1 recipients will get files; %2 recipients have no matching file.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>是否开始分配?</source>
        <translation>Start assigning?</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>选择来源为[成员列表]时，必须先清空[待发列表]，是否清空？</source>
        <translation>With [member list] as source, the [pending list] must be cleared first. Clear it?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>将删除%1位未发送过的收信人及其附加内容 (已发送和发送失败的收信人保留):</source>
        <translation>%1 unsent recipients and their extra content will be deleted (sent and failed recipients stay):</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>已完成分配，请确认</source>
        <translation>Assigned.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1位收信人没有相符的文件.</source>
        <translation>%1 recipients have no matching file.</translation>
    </message>
</context>
<context>
    <name>TfrmBlessing</name>
    <message>
        <location filename="../src/records/ui/TfrmBlessing.cpp" line="+27"/>
        <source>祝福语管理</source>
        <translation>Greetings</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>下载祝福语</source>
        <translation>Download greetings</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>随机分配祝福语</source>
        <translation>Assign greetings at random</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>类型:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>内容</source>
        <translation>Content</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>全部勾选/不勾选</source>
        <translation>Check all/uncheck all</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>上一页</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>下一页</source>
        <translation>Next page</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+56"/>
        <source> 第 </source>
        <translation> Page </translation>
    </message>
    <message>
        <location line="+0"/>
        <source> 页 </source>
        <translation> </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>共 </source>
        <translation>of </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> 页  [记录数: </source>
        <translation> pages  [records: </translation>
    </message>
    <message>
        <location line="+27"/>
        <location line="+16"/>
        <location line="+3"/>
        <location line="+12"/>
        <location line="+8"/>
        <location line="+3"/>
        <location line="+3"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-45"/>
        <source>尚未设置祝福语来源的地址(设置 2013),请先在系统设置中填写.</source>
        <translation>The greeting source address (setting 2013) is not set yet; please fill it in the system settings first.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>正在建立连接,请稍等...</source>
        <translation>Connecting, please wait...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>正在搜索互联网...(搜索次数:</source>
        <translation>Searching the internet... (searches: </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>  识别:</source>
        <translation>  found: </translation>
    </message>
    <message>
        <location line="+12"/>
        <source>完成下载,共新增 </source>
        <translation>Download finished; new: </translation>
    </message>
    <message>
        <location line="+0"/>
        <source> 项，请确认   </source>
        <translation> items.   </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>正在搜索互联网...(搜索次数:0)</source>
        <translation>Searching the internet... (searches: 0)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>[待发消息列表]中没有收信人</source>
        <translation>The [pending list] has no recipients</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>请勾选要处理的项.</source>
        <translation>Please check the items to process.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>是否祝福语随机分配给[待发消息列表]中的收信人?</source>
        <translation>Assign greetings at random to the recipients of the [pending list]?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>随机分配完成,请确认</source>
        <translation>Greetings assigned at random.</translation>
    </message>
</context>
<context>
    <name>TfrmConfig</name>
    <message>
        <location filename="../src/console/ui/TfrmConfig.cpp" line="+46"/>
        <source>配置</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <location line="+3"/>
        <source> 连接数据库</source>
        <translation> Database connection</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>使用默认端口 (5432)</source>
        <translation>Use the default port (5432)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>服务器:</source>
        <translation>Server:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>登录 ID:</source>
        <translation>Login ID:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>密码:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>端口号:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>数据库名:</source>
        <translation>Database:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>服务名:</source>
        <translation>Service name:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>图片存储路径:</source>
        <translation>Picture folder:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source> 服务器信息</source>
        <translation> Server information</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>本机地址:</source>
        <translation>Local address:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>监听地址:</source>
        <translation>Listen address:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>服务端口:</source>
        <translation>Service port:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>连接测试(&amp;T)</source>
        <translation>&amp;Test connection</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>用当前填写的内容连接数据库</source>
        <translation>Connect to the database with the values entered</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>端口测试(&amp;P)</source>
        <translation>Test &amp;port</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>连接服务器正在监听的地址和端口</source>
        <translation>Connect to the address and port the server listens on</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>确定(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+35"/>
        <location line="+46"/>
        <location line="+3"/>
        <location line="+10"/>
        <location line="+2"/>
        <location line="+9"/>
        <location line="+2"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-72"/>
        <source>无法读取配置文件.<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>Could not read the configuration file.<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>服务器从 %1 读取密码 (ServerPWDFile), 此处的密码不被使用.</source>
        <translation>The server reads the password from %1 (ServerPWDFile); the password here is not used.</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>无法保存配置文件.<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>Could not save the configuration file.<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>已对配置进行更改,生效请重新启动服务.</source>
        <translation>The configuration was changed; restart the service for it to take effect.</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+11"/>
        <source>连接成功.</source>
        <translation>Connected.</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>无法连接到数据库服务器,请检查配置是否正确.<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>Could not connect to the database server. Please check the configuration.<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>无法连接到服务器,请检查配置是否正确.<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>Could not connect to the server. Please check the configuration.<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
</context>
<context>
    <name>TfrmEditData</name>
    <message>
        <location filename="../src/console/ui/TfrmEditData.cpp" line="+86"/>
        <source>数据归属:</source>
        <translation>Owner:</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>数据类型:</source>
        <translation>Data type:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>交互标签:</source>
        <translation>Interaction tag:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>应用ID:</source>
        <translation>Application ID:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>标题:</source>
        <translation>Title:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>有效结束时间:</source>
        <translation>Valid until:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>有效开始时间:</source>
        <translation>Valid from:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>图文模版:</source>
        <translation>News template:</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>模版参数</source>
        <translation>Template parameters</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>消息内容:</source>
        <translation>Message content:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+55"/>
        <location line="+47"/>
        <location line="+21"/>
        <location line="+22"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-90"/>
        <source>没有符合条件的数据</source>
        <translation>No data matches</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>有效结束时间格式不正确.</source>
        <translation>&quot;Valid until&quot; is not a valid time.</translation>
    </message>
</context>
<context>
    <name>TfrmEditData_Job</name>
    <message>
        <location filename="../src/console/ui/TfrmEditData_Job.cpp" line="+89"/>
        <source>已启用</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>作业类型:</source>
        <translation>Job type:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>作业名称:</source>
        <translation>Job name:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>数据标签:</source>
        <translation>Data tag:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>推送交互标签为此值的业务数据</source>
        <translation>Push the business data whose interaction tag has this value</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>频率</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>每天</source>
        <translation>Daily</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>执行:</source>
        <translation>Occurs:</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+11"/>
        <source>执行间隔:</source>
        <translation>Recurs every:</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>天</source>
        <translation>day(s)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>每天频率</source>
        <translation>Daily frequency</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>执行一次，时间为:</source>
        <translation>Occurs once at:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>小时</source>
        <translation>hours</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>分钟</source>
        <translation>minutes</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>秒</source>
        <translation>seconds</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>开始时间:</source>
        <translation>Start time:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>结束时间:</source>
        <translation>End time:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>持续时间</source>
        <translation>Duration</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>结束日期:</source>
        <translation>End date:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>无结束日期</source>
        <translation>No end date</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>开始日期:</source>
        <translation>Start date:</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>摘要</source>
        <translation>Summary</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>说明:</source>
        <translation>Description:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+173"/>
        <location line="+7"/>
        <location line="+5"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>TfrmEditData_Report</name>
    <message>
        <location filename="../src/console/ui/TfrmEditData_Report.cpp" line="+69"/>
        <source>启用</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>链接模板</source>
        <translation>Link template</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>标题样式</source>
        <translation>Title style</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>列表样式(@LIST)</source>
        <translation>List style (@LIST)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>插入@USERID</source>
        <translation>Insert @USERID</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>报表ID:</source>
        <translation>Report ID:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>报表名称:</source>
        <translation>Report name:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>企业ID:</source>
        <translation>Corp ID:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>自建应用:</source>
        <translation>Custom app:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>模块分组序号:</source>
        <translation>Module group no.:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>模块分组:</source>
        <translation>Module group:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>功能分类序列:</source>
        <translation>Category no.:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>功能分类:</source>
        <translation>Category:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>结果列数:</source>
        <translation>Result columns:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>SQL语句类型:</source>
        <translation>SQL type:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>链接地址:</source>
        <translation>Link address:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>语句结果标题:</source>
        <translation>Result titles:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>查询数据SQL:</source>
        <translation>Query SQL:</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>描述:</source>
        <translation>Description:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>身份验证</source>
        <translation>Authentication</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+74"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>TfrmEditData_ReportDet</name>
    <message>
        <location filename="../src/console/ui/TfrmEditData_ReportDet.cpp" line="+44"/>
        <location line="+3"/>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <location line="-3"/>
        <location line="+3"/>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>顺序:</source>
        <translation>Order:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>控件类型名:</source>
        <translation>Control type:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>数据字段名称:</source>
        <translation>Data field name:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>数据来源:</source>
        <translation>Data source:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>默认值:</source>
        <translation>Default value:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>查询条件:</source>
        <translation>Query condition:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>是否允许修改:</source>
        <translation>Editable:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>是否必填:</source>
        <translation>Required:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>必填提示:</source>
        <translation>Required hint:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>TfrmEditData_User</name>
    <message>
        <location filename="../src/console/ui/TfrmEditData_User.cpp" line="+21"/>
        <source>新建用户</source>
        <translation>New user</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>编辑用户</source>
        <translation>Edit user</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>启用</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>用户ID:</source>
        <translation>User ID:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>用户名称:</source>
        <translation>User name:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>登录密码:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>功能权限:</source>
        <translation>Privileges:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+23"/>
        <location line="+6"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>TfrmExcelGuideCustom</name>
    <message>
        <location filename="../src/guides/ui/TfrmExcelGuideCustom.cpp" line="+20"/>
        <source>Excel-自定义样式处理向导</source>
        <translation>Excel custom style guide</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>功能描述:从Excel文件，按规则生成工资条文件，并分配到每个收件人中附件中

每一行成为一个收信人, 每一列的标题成为消息的关键字: 消息中的{标题}换成该收信人这一列的值 (例如标题为姓名和工资时, 消息可写{姓名}和{工资}).
第1行为标题行, 标题不能重复; 数据从第2行开始, 第1列为空的行结束处理.</source>
        <translation>What it does: from an Excel file, makes payslips by rule and gives each recipient theirs as extra content

Each row becomes a recipient, and each column title becomes a keyword of the message: {title} in the message becomes that recipient&apos;s value of the column (e.g. with the titles 姓名 and 工资, the message may use {姓名} and {工资}).
Row 1 is the header and its titles must not repeat; data starts on row 2; processing ends at the first row whose column 1 is empty.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>消息中可使用的关键字:</source>
        <translation>Keywords the message can use:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>1.定义Excel收件人姓名及邮箱地址</source>
        <translation>1. Excel recipient names and addresses</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>每一行的各列都保存为该收信人的关键字, 发送时消息中的{标题}换成该收信人这一列的值.

勾选保留小数时, 带小数点的数值保留所设的小数位数, 百分比按其格式的小数位数显示.</source>
        <translation>Each column of a row is kept as a keyword of that recipient; when sent, {title} in the message becomes that recipient&apos;s value of the column.

With decimals set, numbers with a decimal point keep that many decimals; percentages keep the decimals of their format.</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+59"/>
        <source>第</source>
        <translation>#</translation>
    </message>
    <message>
        <location line="-59"/>
        <source>列.</source>
        <translation> </translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+7"/>
        <location line="+22"/>
        <location line="+36"/>
        <location line="+5"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-63"/>
        <source>请先选择&quot;收信人名称所在列&quot;</source>
        <translation>Please choose the &quot;column of recipient names&quot; first</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>消息中可使用的关键字 (括号中为第2行的值):</source>
        <translation>Keywords the message can use (values of row 2 in brackets):</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>是否开始处理?</source>
        <translation>Start processing?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>正在处理中</source>
        <translation>Processing</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>份工资条)</source>
        <translation>payslip)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>以下单元格中的{/}已写作{／}:</source>
        <translation>{/} in these cells was written {／}:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>以下%1行未生成:</source>
        <translation>These %1 rows were not made:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>没有生成任何数据.<byte value="xd"/>
请检查一下Excel内容:第1列第1行单元格值,该列值不能为空，如遇到空时，表示到此行为止.</source>
        <translation>Nothing was made.<byte value="xd"/>
Please check the Excel content: the cell of row 1, column 1 must not be empty; an empty cell in that column ends processing.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>处理完毕,</source>
        <translation>Finished, </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>(共生成 </source>
        <translation>(payslips made: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> 份工资条)</source>
        <translation>)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>(可在切换到预览模式下查看处理效果)</source>
        <translation>(switch to preview mode to see the result)</translation>
    </message>
</context>
<context>
    <name>TfrmExcelGuide_SMS</name>
    <message>
        <location filename="../src/guides/ui/TfrmExcelGuide_SMS.cpp" line="+18"/>
        <location line="+42"/>
        <source>Excel-内容分配向导</source>
        <translation>Excel distribution guide</translation>
    </message>
    <message>
        <location line="-38"/>
        <source>等于</source>
        <translation>Equals</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>包含</source>
        <translation>Contains</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>不包含</source>
        <translation>Does not contain</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>包含(反向)</source>
        <translation>Contained in</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>不包含(反向)</source>
        <translation>Not contained in</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>匹配:</source>
        <translation>Match:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>待发列表</source>
        <translation>Pending list</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>成员列表</source>
        <translation>Member list</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>来源:</source>
        <translation>Source:</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+14"/>
        <source>限定</source>
        <translation>Limit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>成员</source>
        <translation>Members</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>部门</source>
        <translation>Department</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>所有</source>
        <translation>All</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>方式</source>
        <translation>Mode</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>默认</source>
        <translation>Default</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>参与分配字段 未选择</source>
        <translation>No field to distribute is chosen</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+6"/>
        <location line="+4"/>
        <location line="+8"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-18"/>
        <source>请先在&lt;待发列表&gt;中添加收信人</source>
        <translation>Please add recipients to the &lt;pending list&gt; first</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&lt;待发列表&gt;存在重复收信人:</source>
        <translation>The &lt;pending list&gt; has duplicate recipients: </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>成员列表中无任何成员，请刷新或获取成员.</source>
        <translation>The member list is empty; please refresh or fetch the members.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>是否开始对Excel文件的内容进行分配?</source>
        <translation>Distribute the content of the Excel file?</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>正在分配Excel内容...</source>
        <translation>Distributing the Excel content...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>出错：成员处理失败,请刷新后重试.<byte value="xd"/>
Info:</source>
        <translation>Error: processing the members failed; please refresh and try again.<byte value="xd"/>
Info:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>对比数据: %1/%2</source>
        <translation>Comparing: %1/%2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>已完成Excel文件内容的分配，请确认.<byte value="xd"/>
如需调整{附加消息内容}在消息正文的位置，请至消息改变关键字：{附加消息内容}&#x3000;位置即可</source>
        <translation>The Excel content was distributed.<byte value="xd"/>
To move it in the message body, move the keyword {附加消息内容} in the message.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>以下收信人或行未分配:</source>
        <translation>These recipients or rows got nothing:</translation>
    </message>
</context>
<context>
    <name>TfrmExcelGuide_SMS_Pay</name>
    <message>
        <location filename="../src/guides/ui/TfrmExcelGuide_SMS_Pay.cpp" line="+19"/>
        <source>Excel-工资条处理向导</source>
        <translation>Excel payslip guide</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>数据字段对应列</source>
        <translation>Field columns</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>分配设置</source>
        <translation>Distribution settings</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>消息内容字段:</source>
        <translation>Message content field:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>生成后工资条字段:</source>
        <translation>Payslip fields:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>第</source>
        <translation>#</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>列.</source>
        <translation> </translation>
    </message>
    <message>
        <location line="+14"/>
        <source>(不导入)</source>
        <translation>(not imported)</translation>
    </message>
    <message>
        <location line="+26"/>
        <location line="+7"/>
        <location line="+16"/>
        <location line="+11"/>
        <location line="+40"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-74"/>
        <source>&quot;生成后工资条字段&quot; 未选择</source>
        <translation>No &quot;payslip field&quot; is chosen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>选择&quot;收信人名称所在列&quot;.</source>
        <translation>Choose the &quot;recipient name column&quot;.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>正在检查收信人...</source>
        <translation>Checking recipients...</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>检查出Excel文件中,收信人名称有误.请确认定义的&lt;收信人名称所在列&gt;是否正确.<byte value="xd"/>
以下是部分有错的内容:</source>
        <translation>Some recipient names in the Excel file are wrong. Please check that the &lt;recipient name column&gt; is right.<byte value="xd"/>
Some of the wrong entries:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>是否开始处理?</source>
        <translation>Start processing?</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+23"/>
        <source>正在处理Excel文件...</source>
        <translation>Processing the Excel file...</translation>
    </message>
    <message>
        <location line="-16"/>
        <location line="+20"/>
        <source>正在处理中...<byte value="xd"/>
(第%1份工资条)</source>
        <translation>Processing...<byte value="xd"/>
(payslip %1)</translation>
    </message>
    <message>
        <location line="-14"/>
        <source>完成处理，请确认.<byte value="xd"/>
如需调整附加消息内容在消息正文的位置，请至短信改变关键字：{附加消息内容}&#x3000;位置即可</source>
        <translation>Finished.<byte value="xd"/>
To move the extra content in the message body, move the keyword {附加消息内容} in the message.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>以下%1行未生成工资条:</source>
        <translation>These %1 rows made no payslip:</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>完成处理，请确认.</source>
        <translation>Finished.</translation>
    </message>
</context>
<context>
    <name>TfrmFields</name>
    <message>
        <location filename="../src/contacts/ui/TfrmAddressbookGuide.cpp" line="-395"/>
        <source>更改映射</source>
        <translation>Change mapping</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>请选择对应字段:</source>
        <translation>Choose the matching field:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>导入此字段</source>
        <translation>Import this field</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>确认(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>请选择对应字段</source>
        <translation>Please choose the matching field</translation>
    </message>
</context>
<context>
    <name>TfrmHistory</name>
    <message>
        <location filename="../src/records/ui/TfrmHistory.cpp" line="+33"/>
        <source>历史发送记录</source>
        <translation>Sending history</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>(本地)</source>
        <translation>(local)</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+176"/>
        <source>查看消息内容</source>
        <translation>View message</translation>
    </message>
    <message>
        <location line="-174"/>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+203"/>
        <source>导出记录</source>
        <translation>Export records</translation>
    </message>
    <message>
        <location line="-201"/>
        <source>删除记录</source>
        <translation>Delete records</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>撤回勾选</source>
        <translation>Recall checked</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>撤回本次发送</source>
        <translation>Recall this run</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+267"/>
        <source>导出回执</source>
        <translation>Export receipts</translation>
    </message>
    <message>
        <location line="-265"/>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <location line="+3"/>
        <source> 导出编码: </source>
        <translation> Export encoding: </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>UTF-8 (带BOM,推荐)</source>
        <translation>UTF-8 (with BOM, recommended)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>GBK</source>
        <translation>GBK</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>发信人</source>
        <translation>Sender</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>收信人</source>
        <translation>Recipient</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>消息内容</source>
        <translation>Message content</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>日期:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>至</source>
        <translation>to</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>全部勾选/不勾选</source>
        <translation>Check all/uncheck all</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>上一页</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>下一页</source>
        <translation>Next page</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>停止撤回</source>
        <translation>Stop recalling</translation>
    </message>
    <message>
        <location line="+20"/>
        <source> 正在撤回... %1 / %2</source>
        <translation> Recalling... %1 / %2</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>撤回完成: %1 条已撤回</source>
        <translation>Recall finished: %1 recalled</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>, %1 条未能撤回:</source>
        <translation>, %1 could not be recalled:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source><byte value="xd"/>
撤回已停止,其余消息未撤回.</source>
        <translation><byte value="xd"/>
Recalling stopped; the other messages were not recalled.</translation>
    </message>
    <message>
        <location line="+37"/>
        <source> 第 </source>
        <translation> Page </translation>
    </message>
    <message>
        <location line="+0"/>
        <source> 页 </source>
        <translation> </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>共 </source>
        <translation>of </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> 页  [总记录数: </source>
        <translation> pages  [records: </translation>
    </message>
    <message>
        <location line="+113"/>
        <location line="+16"/>
        <source>请选择一条属于某次发送的记录(较早的记录没有发送批次).</source>
        <translation>Please choose a record that belongs to a run (older records have no run).</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>发送回执-%1.csv</source>
        <translation>receipts-%1.csv</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>回执已导出: </source>
        <translation>Receipts exported: </translation>
    </message>
    <message>
        <location line="-180"/>
        <location line="+75"/>
        <location line="+3"/>
        <location line="+3"/>
        <location line="+14"/>
        <location line="+16"/>
        <location line="+29"/>
        <location line="+10"/>
        <location line="+16"/>
        <location line="+9"/>
        <location line="+5"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-105"/>
        <location line="+65"/>
        <source>请勾选要处理的项.</source>
        <translation>Please check the items to process.</translation>
    </message>
    <message>
        <location line="-62"/>
        <source>是否要删除勾选记录?(提醒：删除后将不可恢复)</source>
        <translation>Delete the checked records? (They cannot be restored.)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>删除完成，请确认</source>
        <translation>Deleted.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>没有历史发送记录可导出</source>
        <translation>No sending history to export</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+72"/>
        <source>CSV文件 (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <location line="-72"/>
        <source>历史发送记录.csv</source>
        <translation>sending history.csv</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+68"/>
        <source>无法写入文件:</source>
        <translation>Could not write the file: </translation>
    </message>
    <message>
        <location line="-64"/>
        <source>导出完成,是否现在打开文件存放的目录?</source>
        <translation>Exported. Open the folder that holds the file now?</translation>
    </message>
</context>
<context>
    <name>TfrmImportCorpData</name>
    <message>
        <location filename="../src/console/ui/TfrmImportCorpData.cpp" line="+28"/>
        <source>导入数据-</source>
        <translation>Import data - </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>文本文件(*.txt *.csv)</source>
        <translation>Text files (*.txt *.csv)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>使用向导导入(Excel) ...</source>
        <translation>Import with guide (Excel) ...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>选择文件...   (以制表符分隔)</source>
        <translation>Choose file...   (tab-separated)</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+8"/>
        <source>选择数据文件:</source>
        <translation>Data file:</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>选择文件...   (以空行分隔)</source>
        <translation>Choose file...   (separated by empty lines)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>第2步.开始正式导入</source>
        <translation>Step 2. Import</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>删除勾选项</source>
        <translation>Delete checked</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>数据类型:</source>
        <translation>Data type:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>应用ID:</source>
        <translation>Application ID:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>图文模版:</source>
        <translation>News template:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>NO</source>
        <translation>NO</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>有效开始日期</source>
        <translation>Valid from (date)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>有效结束日期</source>
        <translation>Valid until (date)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>交互标签</source>
        <translation>Interaction tag</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>标题</source>
        <translation>Title</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>数据归属ID(成员ID)</source>
        <translation>Owner ID (member ID)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>数据归属(成员姓名)</source>
        <translation>Owner (member name)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>消息内容</source>
        <translation>Message content</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>0.(不使用模版)</source>
        <translation>0. (no template)</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>状态:就绪</source>
        <translation>Status: ready</translation>
    </message>
    <message>
        <location line="+29"/>
        <source> 共 %1 条记录</source>
        <translation> %1 records</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Excel-数据处理向导</source>
        <translation>Excel data guide</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>完成处理，请确认.共处理 %1 条记录</source>
        <translation>Finished: %1 records processed.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>请勾选要导入的数据.</source>
        <translation>Please check the data to import.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>是否要开始正式导入数据? <byte value="xd"/>
共 %1 条记录</source>
        <translation>Import the data now? <byte value="xd"/>
%1 records</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>状态:[ERROR] </source>
        <translation>Status: [ERROR] </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>状态: 通过校验</source>
        <translation>Status: checked</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>有 %1 条记录已经导入过,是否仍要导入?</source>
        <translation>%1 records were imported before. Import them anyway?</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>服务器未确认导入,数据未保存.</source>
        <translation>The server did not confirm the import; the data was not saved.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>完成导入，请确认.共 %1 条记录</source>
        <translation>Imported: %1 records.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source><byte value="xd"/>
%1 条记录未通过校验,仍在列表中.</source>
        <translation><byte value="xd"/>
%1 records did not pass the check and stay in the list.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>是否删除勾选项?  (共 %1项)</source>
        <translation>Delete the checked items?  (%1 items)</translation>
    </message>
</context>
<context>
    <name>TfrmInputBox</name>
    <message>
        <location filename="../src/forms/TfrmInputBox.ui" line="+32"/>
        <location filename="../src/ui/TfrmInputBox.cpp" line="+37"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../src/ui/TfrmInputBox.cpp" line="+1"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/ui/TfrmInputBox.cpp" line="-2"/>
        <source>名称:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="+0"/>
        <source> 不能为空.</source>
        <translation> must not be empty.</translation>
    </message>
</context>
<context>
    <name>TfrmInsertKeword</name>
    <message>
        <location filename="../src/messaging/ui/TfrmInsertKeword.cpp" line="+16"/>
        <source>插入自定义关键字</source>
        <translation>Insert custom keyword</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>请选择要插入的关键字:</source>
        <translation>Choose the keyword to insert:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>注:自定义关键字由Excel-自定义样式向导产生</source>
        <translation>Note: custom keywords come from the Excel custom style guide</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>确认(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>请选择要插入的关键字</source>
        <translation>Please choose the keyword to insert</translation>
    </message>
</context>
<context>
    <name>TfrmJobSchedule</name>
    <message>
        <location filename="../src/console/ui/TfrmJobSchedule.cpp" line="+31"/>
        <source>作业计划</source>
        <translation>Job schedule</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+72"/>
        <source>新建作业计划</source>
        <translation>New job schedule</translation>
    </message>
    <message>
        <location line="-69"/>
        <location line="+96"/>
        <source>编辑作业计划</source>
        <translation>Edit job schedule</translation>
    </message>
    <message>
        <location line="-94"/>
        <source>删除作业</source>
        <translation>Delete job</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>刷新数据(&amp;R)</source>
        <translation>&amp;Refresh data</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>服务器配置管理器...</source>
        <translation>Server configuration manager...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>打开服务器日志所在位置...</source>
        <translation>Open the server log folder...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>详细信息(&amp;R)</source>
        <translation>Details (&amp;R)</translation>
    </message>
    <message>
        <location line="+39"/>
        <location line="+9"/>
        <location line="+23"/>
        <location line="+13"/>
        <location line="+3"/>
        <location line="+6"/>
        <location line="+25"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-79"/>
        <location line="+32"/>
        <source>完成操作,服务器将按新的计划运行该作业.</source>
        <translation>Done; the server will run the job on the new schedule.</translation>
    </message>
    <message>
        <location line="-23"/>
        <source>请选择要修改的作业.</source>
        <translation>Please choose the job to change.</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>请勾选要处理的自定义作业.</source>
        <translation>Please check the custom jobs to process.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>是否要删除勾选的自定义作业?</source>
        <translation>Delete the checked custom jobs?</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>删除完成，请确认. 成功删除 </source>
        <translation>Deleted. Removed </translation>
    </message>
    <message>
        <location line="+0"/>
        <source> 条作业.</source>
        <translation> jobs.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>NO:</source>
        <translation>NO:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source> - 详细信息</source>
        <translation> - Details</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>服务器配置管理器需要安装Corvane 企业自建服务器版才可使用,如要使用该功能,请安装 Corvane 企业自建服务器版.<byte value="xd"/>
说明:<byte value="xd"/>
  服务器版主要安装在服务器上，如果本机不作为服务器，无需安装。<byte value="xd"/>
  客户端直接配置 [连接服务器] 后，登录即可.</source>
        <translation>The server configuration manager needs Corvane corporate server edition. To use it, please install Corvane corporate server edition.<byte value="xd"/>
Note:<byte value="xd"/>
  The server edition is installed on a server; if this computer is not the server, there is no need to install it.<byte value="xd"/>
  A client only configures [Connect to server] and logs in.</translation>
    </message>
</context>
<context>
    <name>TfrmLogin</name>
    <message>
        <location filename="../src/forms/TfrmLogin.ui" line="+6"/>
        <source>登录</source>
        <translation>Log in</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>请输入登录密码:</source>
        <translation>Login password:</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>确认</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TfrmLoginCROP</name>
    <message>
        <location filename="../src/console/ui/TfrmLoginCROP.cpp" line="+27"/>
        <source>连接企业自建服务器</source>
        <translation>Connect to corporate server</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>保存密码</source>
        <translation>Save password</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>服务器名称(&amp;S):</source>
        <translation>&amp;Server:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>用户ID(&amp;L):</source>
        <translation>User ID (&amp;L):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>密码(&amp;P):</source>
        <translation>&amp;Password:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>连接</source>
        <translation>Connect</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>连接地址:</source>
        <translation>Address:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>请先在连接管理中新建连接.</source>
        <translation>Please create a connection in Connections first.</translation>
    </message>
</context>
<context>
    <name>TfrmLoginShow</name>
    <message>
        <location filename="../src/forms/TfrmLoginShow.ui" line="+6"/>
        <source>Corvane</source>
        <translation>Corvane</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Corvane 企业微信消息群发 · 版权所有 Corvane 团队</source>
        <translation>Corvane WeCom mass messaging · Copyright the Corvane team</translation>
    </message>
    <message>
        <location filename="../src/app/ui/TfrmLoginShow.cpp" line="+19"/>
        <source>正在加载...</source>
        <translation>Loading...</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>企业微信消息群发</source>
        <translation>WeCom mass messaging</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <location filename="../src/forms/TfrmMain.ui" line="+22"/>
        <source>主功能</source>
        <translation>Main</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>新建消息方案</source>
        <translation>New project</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>打开消息方案</source>
        <translation>Open project</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>删除方案或消息</source>
        <translation>Delete project or message</translation>
    </message>
    <message>
        <location line="+19"/>
        <location filename="../src/app/ui/TfrmMain.cpp" line="+187"/>
        <location line="+40"/>
        <source>个人微信号</source>
        <translation>Personal WeChat</translation>
    </message>
    <message>
        <location filename="../src/app/ui/TfrmMain.cpp" line="-114"/>
        <source> Corvane 企业微信消息群发 </source>
        <translation> Corvane WeCom mass messaging </translation>
    </message>
    <message>
        <location line="+71"/>
        <source>个人微信号-</source>
        <translation>Personal WeChat-</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>个人微信号-Loading...</source>
        <translation>Personal WeChat-Loading...</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>企业微信</source>
        <translation>WeCom</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>企业微信-企业自建服务器</source>
        <translation>WeCom - corporate server</translation>
    </message>
    <message>
        <location filename="../src/app/ui/TfrmMainMenus.cpp" line="+201"/>
        <source>联机帮助</source>
        <translation>Online help</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>官方网站</source>
        <translation>Web site</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>意见反馈</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <location line="+95"/>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>
Version：</source>
        <translation>
Version: </translation>
    </message>
    <message>
        <location line="+122"/>
        <source>(服务器)</source>
        <translation>(server)</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>请先选择一个联系人.</source>
        <translation>Please choose a contact first.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>请先登录个人微信号.      </source>
        <translation>Please log in to personal WeChat first.      </translation>
    </message>
    <message>
        <location line="+12"/>
        <source>昵称: </source>
        <translation>Nickname: </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>设置备注:     </source>
        <translation>Remark:     </translation>
    </message>
    <message>
        <location filename="../src/app/ui/TfrmMainProjects.cpp" line="+52"/>
        <source>保存消息内容</source>
        <translation>Save message</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>编辑消息</source>
        <translation>Edit message</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>消息_</source>
        <translation>Message_</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>删除消息方案或消息</source>
        <translation>Delete project or message</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>删除消息方案</source>
        <translation>Delete project</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>删除消息</source>
        <translation>Delete message</translation>
    </message>
    <message>
        <location filename="../src/app/ui/TfrmMainMenus.cpp" line="-16"/>
        <location line="+4"/>
        <location line="+22"/>
        <location filename="../src/app/ui/TfrmMainProjects.cpp" line="+29"/>
        <location line="+27"/>
        <location filename="../src/app/ui/TfrmMainServer.cpp" line="+39"/>
        <location line="+72"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location filename="../src/app/ui/TfrmMainProjects.cpp" line="-27"/>
        <source>请选择要删除的消息方案.</source>
        <translation>Please choose the project to delete.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>是否切换到企业自建服务器模式?</source>
        <translation>Switch to corporate server mode?</translation>
    </message>
    <message>
        <location filename="../src/app/ui/TfrmMainServer.cpp" line="-72"/>
        <source>是否断开与服务器连接?</source>
        <translation>Disconnect from the server?</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>企业自建服务器(</source>
        <translation>Corporate server (</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>服务器:</source>
        <translation>Server:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source> 用户:[</source>
        <translation> User:[</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>企业自建服务器</source>
        <translation>Corporate server</translation>
    </message>
</context>
<context>
    <name>TfrmPassword</name>
    <message>
        <location filename="../src/forms/TfrmPassword.ui" line="+6"/>
        <source>登录密码设置</source>
        <translation>Login password</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>请输入要设置的登录密码:</source>
        <translation>Enter the login password to set:</translation>
    </message>
    <message>
        <location line="+9"/>
        <location filename="../src/records/ui/TfrmPassword.cpp" line="+31"/>
        <source>新密码:</source>
        <translation>New password:</translation>
    </message>
    <message>
        <location line="+11"/>
        <location filename="../src/records/ui/TfrmPassword.cpp" line="+1"/>
        <source>确认密码:</source>
        <translation>Confirm password:</translation>
    </message>
    <message>
        <location line="+27"/>
        <location filename="../src/records/ui/TfrmPassword.cpp" line="+1"/>
        <source>确认</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../src/records/ui/TfrmPassword.cpp" line="+1"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/records/ui/TfrmPassword.cpp" line="-5"/>
        <source>设置登录密码</source>
        <translation>Set Password</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>请输入新的登录密码:</source>
        <translation>Please Enter New Password:</translation>
    </message>
</context>
<context>
    <name>TfrmPictureView</name>
    <message>
        <location filename="../src/messaging/ui/TfrmPictureView.cpp" line="+12"/>
        <source>图片预览</source>
        <translation>Picture preview</translation>
    </message>
</context>
<context>
    <name>TfrmReportAuth</name>
    <message>
        <location filename="../src/console/ui/TfrmReportAuth.cpp" line="+50"/>
        <source>业务报表授权</source>
        <translation>Report authorisation</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>应用:</source>
        <translation>Application:</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>分组</source>
        <translation>Group</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>分类</source>
        <translation>Category</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>报表ID</source>
        <translation>Report ID</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>报表名称</source>
        <translation>Report name</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+36"/>
        <source>输入关键字,查找定位.</source>
        <translation>Enter a keyword to find.</translation>
    </message>
    <message>
        <location line="-34"/>
        <location line="+36"/>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <location line="-23"/>
        <source>添加成员</source>
        <translation>Add members</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>删除成员</source>
        <translation>Remove members</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+40"/>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <location line="-37"/>
        <source>成员ID</source>
        <translation>Member ID</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>姓名</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>报表-成员</source>
        <translation>Report - members</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>添加报表</source>
        <translation>Add reports</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>删除报表</source>
        <translation>Remove reports</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>成员-报表</source>
        <translation>Member - reports</translation>
    </message>
    <message>
        <location line="+191"/>
        <location line="+3"/>
        <location line="+3"/>
        <location line="+119"/>
        <location line="+3"/>
        <location line="+3"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-131"/>
        <source>请选中要删除的成员.</source>
        <translation>Please select the members to remove.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>是否要删除选中成员? </source>
        <translation>Remove the selected members? </translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+125"/>
        <source>删除完成，请确认. 成功删除 </source>
        <translation>Deleted. Removed </translation>
    </message>
    <message>
        <location line="-125"/>
        <location line="+125"/>
        <source> 项.</source>
        <translation> items.</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>请选中要删除的报表.</source>
        <translation>Please select the reports to remove.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>是否要删除选中报表? </source>
        <translation>Remove the selected reports? </translation>
    </message>
</context>
<context>
    <name>TfrmSelectFrom</name>
    <message>
        <location filename="../src/contacts/ui/TfrmSelectFrom.cpp" line="+27"/>
        <source>成员列表</source>
        <translation>Member list</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>不选</source>
        <translation>None</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+28"/>
        <location line="+9"/>
        <source>读取数据中...</source>
        <translation>Reading data...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>成员ID</source>
        <translation>Member ID</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>姓名</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+10"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>请选择项</source>
        <translation>Please choose an item</translation>
    </message>
</context>
<context>
    <name>TfrmSelectFromMulti</name>
    <message>
        <location filename="../src/contacts/ui/TfrmSelectFromMulti.cpp" line="+31"/>
        <source>成员列表</source>
        <translation>Member list</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>输入关键字,查找定位.</source>
        <translation>Type a keyword to find it.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>全部右移</source>
        <translation>All right</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>全部左移</source>
        <translation>All left</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>选中右移</source>
        <translation>Selected right</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>选中左移</source>
        <translation>Selected left</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+32"/>
        <location line="+9"/>
        <source>读取数据中...</source>
        <translation>Reading data...</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>成员ID</source>
        <translation>Member ID</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>成员名称</source>
        <translation>Member name</translation>
    </message>
</context>
<context>
    <name>TfrmSelectFromMulti2</name>
    <message>
        <location filename="../src/contacts/ui/TfrmSelectFromMulti2.cpp" line="+33"/>
        <source>报表列表</source>
        <translation>Reports</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>全部右移</source>
        <translation>All right</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>全部左移</source>
        <translation>All left</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>选中右移</source>
        <translation>Selected right</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>选中左移</source>
        <translation>Selected left</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>分组</source>
        <translation>Group</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>分类</source>
        <translation>Category</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>报表ID</source>
        <translation>Report ID</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>报表名称</source>
        <translation>Report name</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>读取数据中...</source>
        <translation>Reading data...</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>没有可授权的报表.</source>
        <translation>No report can be authorised.</translation>
    </message>
</context>
<context>
    <name>TfrmSendSMS</name>
    <message>
        <location filename="../src/forms/TfrmSendSMS.ui" line="+6"/>
        <source>消息</source>
        <translation>Messages</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>发送方式:</source>
        <translation>Send through:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>网页微信</source>
        <translation>Web WeChat</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>企业微信</source>
        <translation>WeCom</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>企业自建服务器</source>
        <translation>Corporate server</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../src/messaging/ui/TfrmSendSMS.cpp" line="+119"/>
        <source>企业微信配置</source>
        <translation>WeCom configuration</translation>
    </message>
    <message>
        <location line="+13"/>
        <location filename="../src/messaging/ui/TfrmSendSMS.cpp" line="+115"/>
        <source>待发列表</source>
        <translation>Pending list</translation>
    </message>
    <message>
        <location line="+8"/>
        <location filename="../src/messaging/ui/TfrmSendSMS.cpp" line="+2"/>
        <source>已发列表</source>
        <translation>Sent list</translation>
    </message>
    <message>
        <location line="+24"/>
        <location filename="../src/messaging/ui/MessageEditorPane.cpp" line="+38"/>
        <source>消息内容(文本消息)</source>
        <translation>Message (text)</translation>
    </message>
    <message>
        <location line="+11"/>
        <location filename="../src/messaging/ui/MessageEditorPane.cpp" line="+281"/>
        <source>预览模式</source>
        <translation>Preview</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>正在读取中,请稍候...</source>
        <translation>Reading, please wait...</translation>
    </message>
    <message>
        <location filename="../src/messaging/ui/MessageEditorPane.cpp" line="-280"/>
        <source>消息内容(图文消息)</source>
        <translation>Message (news)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>消息内容(图文消息-HTML)</source>
        <translation>Message (news - HTML)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>消息内容(图片消息)</source>
        <translation>Message (picture)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>消息内容(文件消息)</source>
        <translation>Message (file)</translation>
    </message>
    <message>
        <location filename="../src/messaging/ui/EditorFields.cpp" line="+64"/>
        <source>不发送: %1</source>
        <translation>Not sent: %1</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>文件不存在或已被移走<byte value="xd"/>
位置:</source>
        <translation>The file does not exist or was moved<byte value="xd"/>
Location: </translation>
    </message>
    <message>
        <location filename="../src/messaging/ui/PicturePanel.cpp" line="+56"/>
        <source>[图片URL]:</source>
        <translation>[Picture URL]:</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>图片文件不存在:
</source>
        <translation>Picture file does not exist:
</translation>
    </message>
    <message>
        <location line="-33"/>
        <source>选择图片...</source>
        <translation>Choose picture...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>删除图片</source>
        <translation>Delete picture</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>指定图片URL</source>
        <translation>Picture URL</translation>
    </message>
    <message>
        <location filename="../src/messaging/ui/MessageEditorPane.cpp" line="+65"/>
        <source>新建文本消息</source>
        <translation>New text message</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新建图文消息</source>
        <translation>New news message</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新建图文消息(HTML)</source>
        <translation>New news message (HTML)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新建图片消息</source>
        <translation>New picture message</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新建文件消息</source>
        <translation>New file message</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>新建消息</source>
        <translation>New message</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>打开消息</source>
        <translation>Open message</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+104"/>
        <source>编辑消息</source>
        <translation>Edit message</translation>
    </message>
    <message>
        <location line="-100"/>
        <source>删除消息</source>
        <translation>Delete message</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <location filename="../src/messaging/ui/KeywordBar.cpp" line="+13"/>
        <source>插入{收信人名称}</source>
        <translation>Insert {收信人名称}</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>插入{附加消息内容}</source>
        <translation>Insert {附加消息内容}</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>插入自定义关键字</source>
        <translation>Insert custom keyword</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>清空消息内容</source>
        <translation>Clear message</translation>
    </message>
    <message>
        <location filename="../src/messaging/ui/MPNewsPage.cpp" line="+26"/>
        <location filename="../src/messaging/ui/NewsPage.cpp" line="+29"/>
        <source>标题(64字):</source>
        <translation>Title (64 chars):</translation>
    </message>
    <message>
        <location filename="../src/messaging/ui/NewsPage.cpp" line="+3"/>
        <source>图片链接(推荐大图 640*320,小图 80*80)</source>
        <translation>Picture link (large 640*320, small 80*80)</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>链接地址:</source>
        <translation>Link address:</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>链接长度:</source>
        <translation>Link length:</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>指定摘要</source>
        <translation>Summary</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>摘要(512字):</source>
        <translation>Summary (512 chars):</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>正文(512字):</source>
        <translation>Body (512 chars):</translation>
    </message>
    <message>
        <location filename="../src/messaging/ui/MPNewsPage.cpp" line="+2"/>
        <source>封面图片 推荐尺寸 900象素x500象素</source>
        <translation>Cover picture, best 900 x 500 pixels</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>作者(8字):</source>
        <translation>Author (8 chars):</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>原文链接:</source>
        <translation>Source link:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>摘要(120字):</source>
        <translation>Summary (120 chars):</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>文本格式</source>
        <translation>Text</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>列表格式</source>
        <translation>List</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>表格格式-1</source>
        <translation>Table 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>表格格式-2</source>
        <translation>Table 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>正文格式:</source>
        <translation>Body format:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>正文(HTML):</source>
        <translation>Body (HTML):</translation>
    </message>
    <message>
        <location filename="../src/messaging/ui/ImagePage.cpp" line="+28"/>
        <source>图片类型:</source>
        <translation>Picture type:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>文本转图片</source>
        <translation>Text to picture</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>指定图片</source>
        <translation>Chosen picture</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>向导图片</source>
        <translation>Guide picture</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>样式:</source>
        <translation>Style:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>列表样式</source>
        <translation>List style</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>正文样式</source>
        <translation>Body style</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>标题:</source>
        <translation>Title:</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+105"/>
        <source>背景图片:</source>
        <translation>Background:</translation>
    </message>
    <message>
        <location line="-85"/>
        <source>双击查看原图</source>
        <translation>Double-click for the full picture</translation>
    </message>
    <message>
        <location filename="../src/messaging/ui/FilePage.cpp" line="+25"/>
        <location filename="../src/messaging/ui/ImagePage.cpp" line="+15"/>
        <source>文字内容:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>附件:</source>
        <translation>Attachments:</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>文件不存或或已被移走</source>
        <translation>The file does not exist or was moved</translation>
    </message>
    <message>
        <location line="-32"/>
        <source>打开(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>复制文件名(&amp;C)</source>
        <translation>&amp;Copy file name</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>打开文件位置(&amp;I)</source>
        <translation>Open file locat&amp;ion</translation>
    </message>
    <message>
        <location filename="../src/messaging/ui/MessageEditorPane.cpp" line="+29"/>
        <source>消息内容(图文消息(HTML))</source>
        <translation>Message (news (HTML))</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+143"/>
        <source>预览 - </source>
        <translation>Preview - </translation>
    </message>
    <message>
        <location filename="../src/messaging/ui/ImagePage.cpp" line="+71"/>
        <source>指定图片:</source>
        <translation>Chosen picture:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>向导图片:</source>
        <translation>Guide picture:</translation>
    </message>
    <message>
        <location filename="../src/messaging/ui/MessageEditorPane.cpp" line="-78"/>
        <source>保存消息内容</source>
        <translation>Save message</translation>
    </message>
    <message>
        <location line="+74"/>
        <source>普通模式</source>
        <translation>Edit</translation>
    </message>
    <message>
        <location filename="../src/messaging/ui/TfrmSendSMS.cpp" line="-117"/>
        <location line="+83"/>
        <source>登录个人微信</source>
        <translation>Log in to personal WeChat</translation>
    </message>
    <message>
        <location line="-82"/>
        <source>连接到服务器...</source>
        <translation>Connect to server...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>断开与服务器连接</source>
        <translation>Disconnect from server</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>企业微信配置(本地)</source>
        <translation>WeCom configuration (local)</translation>
    </message>
    <message>
        <location line="+81"/>
        <location line="+2"/>
        <source>共 %1 位收信人</source>
        <translation>%1 recipient(s)</translation>
    </message>
    <message>
        <location filename="../src/messaging/ui/FilePage.cpp" line="+24"/>
        <location filename="../src/messaging/ui/TfrmSendSMS.cpp" line="-78"/>
        <location filename="../src/messaging/ui/TfrmSendSMSSend.cpp" line="+183"/>
        <location line="+116"/>
        <location line="+6"/>
        <location line="+11"/>
        <location line="+32"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location filename="../src/messaging/ui/TfrmSendSMS.cpp" line="+0"/>
        <source>企业微信配置变更，是否重新获取成员列表?</source>
        <translation>The WeCom configuration changed. Fetch the member list again?</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>注销-</source>
        <translation>Log out - </translation>
    </message>
    <message>
        <location filename="../src/messaging/ui/TfrmSendSMSSend.cpp" line="-298"/>
        <source>开始发送</source>
        <translation>Start sending</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+113"/>
        <source>撤回上次发送</source>
        <translation>Recall last run</translation>
    </message>
    <message>
        <location line="-107"/>
        <source>高级选项</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>保密消息</source>
        <translation>Confidential message</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>间隔发送时间(秒):</source>
        <translation>Pause between recipients (s):</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>出错跳过-等待(秒):</source>
        <translation>Skip on error - wait (s):</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>消息自动分拆(字):</source>
        <translation>Split messages at (chars):</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>每次发送前的等待(毫秒);图片和文件之间为两倍,分拆的消息之间为五倍;0 不等待</source>
        <translation>Wait before each send (ms); twice that between pictures and files, five times between split parts; 0 no wait</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>发送节奏(毫秒):</source>
        <translation>Pace (ms):</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>重复消息检查(秒):</source>
        <translation>Duplicate check (s):</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>同一内容在时间间隔内不会再次送达同一收信人</source>
        <translation>The same content is not delivered to the same recipient twice within the interval</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>内容相同时合并发送(每次最多1000人)</source>
        <translation>Send identical content together (up to 1000 at a time)</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+80"/>
        <source>正在发送中...</source>
        <translation>Sending...</translation>
    </message>
    <message>
        <location line="-71"/>
        <location line="+23"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>自动重新发送</source>
        <translation>Automatic resend</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>消息发送失败,正在启动重新发送,请稍候...</source>
        <translation>Sending failed; starting the resend, please wait...</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>停止撤回</source>
        <translation>Stop recalling</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>停止撤回 (%1/%2)</source>
        <translation>Stop recalling (%1/%2)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>撤回完成: %1 条已撤回</source>
        <translation>Recall finished: %1 recalled</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>, %1 条未能撤回:</source>
        <translation>, %1 could not be recalled:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source><byte value="xd"/>
撤回已停止,其余消息未撤回.</source>
        <translation><byte value="xd"/>
Recalling stopped; the other messages were not recalled.</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>收信人:</source>
        <translation>Recipients:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>已发送 %1 位, 失败 %2 位</source>
        <translation>%1 sent, %2 failed</translation>
    </message>
    <message>
        <location line="+88"/>
        <source>仅企业号支持图文消息，[个人微信号]请切换成文本消息</source>
        <translation>Only WeCom supports news messages; switch to a text message for [personal WeChat]</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>仅企业号支持图片消息，[个人微信号]请切换成文本消息</source>
        <translation>Only WeCom supports picture messages; switch to a text message for [personal WeChat]</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>仅企业号支持文件消息，[个人微信号]请切换成文本消息</source>
        <translation>Only WeCom supports file messages; switch to a text message for [personal WeChat]</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>不允许发送空消息，请新建或编辑消息内容</source>
        <translation>An empty message cannot be sent; please create or edit the message content</translation>
    </message>
    <message>
        <location line="+11"/>
        <source><byte value="xd"/>
是否继续发送?</source>
        <translation><byte value="xd"/>
Go on sending?</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>本项目还没有发送记录.</source>
        <translation>This project has no sending records yet.</translation>
    </message>
</context>
<context>
    <name>TfrmShowContentSMS</name>
    <message>
        <location filename="../src/messaging/ui/TfrmShowContentSMS.cpp" line="+21"/>
        <source>查看/编辑附加消息内容</source>
        <translation>View/edit the extra content</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>图片...</source>
        <translation>Picture...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>文件...</source>
        <translation>File...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>图片预览</source>
        <translation>Picture preview</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>保存并关闭</source>
        <translation>Save and close</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>图片</source>
        <translation>Picture</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>图片文件(*.JPG,*.PNG) (*.jpg *.png)</source>
        <translation>Pictures (*.JPG, *.PNG) (*.jpg *.png)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>所有文件(*.*) (*)</source>
        <translation>All files (*.*) (*)</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>查看/编辑附加消息内容-</source>
        <translation>View/edit extra content - </translation>
    </message>
    <message>
        <location line="+17"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>是否要保存并关闭？</source>
        <translation>Save and close?</translation>
    </message>
</context>
<context>
    <name>TfrmSysConfig</name>
    <message>
        <location filename="../src/forms/TfrmSysConfig.ui" line="+6"/>
        <source>系统参数配置</source>
        <translation>System settings</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>常规</source>
        <translation>General</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>微信</source>
        <translation>WeChat</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>同步设置</source>
        <translation>Synchronisation</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>模块名称</source>
        <translation>Module</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>同步(秒)</source>
        <translation>Sync (s)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>方向</source>
        <translation>Direction</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>确定(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location filename="../src/app/ui/TfrmSysConfig.cpp" line="+75"/>
        <source>浏览...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>选择CA证书文件</source>
        <translation>Choose a CA certificate file</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>证书文件 (*.pem *.crt);;所有文件 (*)</source>
        <translation>Certificates (*.pem *.crt);;All files (*)</translation>
    </message>
    <message>
        <location line="+32"/>
        <source> 秒</source>
        <translation> s</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>不检查</source>
        <translation>No check</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>跟随系统</source>
        <translation>Follow the system</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>中文</source>
        <translation>中文</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>(重新启动后生效)</source>
        <translation>(applies after a restart)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>界面语言:</source>
        <translation>Language:</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>TfrmSystemLog</name>
    <message>
        <location filename="../src/console/ui/TfrmSystemLog.cpp" line="+13"/>
        <source>系统日志</source>
        <translation>System log</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>操作(&amp;T)</source>
        <translation>Ac&amp;tions</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>刷新数据(&amp;R)</source>
        <translation>&amp;Refresh data</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
</context>
<context>
    <name>TfrmTemplateAdmin</name>
    <message>
        <location filename="../src/console/ui/TfrmTemplateAdmin.cpp" line="+23"/>
        <source>图文模版管理</source>
        <translation>News templates</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>新建模版</source>
        <translation>New template</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>修改模板</source>
        <translation>Edit template</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>删除模版</source>
        <translation>Delete template</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>新建模版(&amp;N)</source>
        <translation>&amp;New template</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>修改模版(&amp;E)</source>
        <translation>&amp;Edit template</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>删除模版(&amp;D)</source>
        <translation>&amp;Delete template</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>全选(&amp;A)</source>
        <translation>Select &amp;all</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>模版名称</source>
        <translation>Template name</translation>
    </message>
    <message>
        <location line="+3"/>
        <source> 共 </source>
        <translation> </translation>
    </message>
    <message>
        <location line="+0"/>
        <source> 项</source>
        <translation> items</translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+20"/>
        <location line="+10"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-30"/>
        <source>请选择要修改的模版.</source>
        <translation>Please choose the template to edit.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>请选择要删除的项</source>
        <translation>Please choose the items to delete</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>是否要删除: </source>
        <translation>Delete: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>是否要删除选中的 </source>
        <translation>Delete the selected </translation>
    </message>
    <message>
        <location line="+0"/>
        <source> 个项?</source>
        <translation> items?</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>注意: 有 </source>
        <translation>Note: </translation>
    </message>
    <message>
        <location line="+0"/>
        <source> 条业务数据使用所选模版.</source>
        <translation> business data records use the chosen template.</translation>
    </message>
</context>
<context>
    <name>TfrmTemplateModi</name>
    <message>
        <location filename="../src/console/ui/TfrmTemplateModi.cpp" line="+29"/>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>选择图片...</source>
        <translation>Choose picture...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>删除图片</source>
        <translation>Delete picture</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>列表样式链接地址(默认)</source>
        <translation>List style link (default)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>文章样式链接地址(tplArticle)</source>
        <translation>Article style link (tplArticle)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>表格样式链接地址(tplTable)</source>
        <translation>Table style link (tplTable)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>带权限验证链接</source>
        <translation>Link with access check</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>指定摘要</source>
        <translation>Summary</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>模版名称</source>
        <translation>Template name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>链接地址:</source>
        <translation>Link address:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>选择图片</source>
        <translation>Choose a picture</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>图片文件 (*.jpg *.jpeg *.png *.gif *.bmp)</source>
        <translation>Pictures (*.jpg *.jpeg *.png *.gif *.bmp)</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>新建模版</source>
        <translation>New template</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>修改模版</source>
        <translation>Edit template</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>图片链接(大图 640*320,小图 80*80)</source>
        <translation>Picture link (large 640*320, small 80*80)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>图片链接(推荐大图 640*320,小图 80*80)</source>
        <translation>Picture link (large 640*320, small 80*80)</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+28"/>
        <location line="+13"/>
        <location line="+7"/>
        <location line="+14"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-61"/>
        <source>图片格式不正确.</source>
        <translation>The picture format is not valid.</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>保存完成,请确定</source>
        <translation>Saved.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>数据已被修改，是否保存?</source>
        <translation>The data has changed. Save it?</translation>
    </message>
</context>
<context>
    <name>TfrmTolvConfig</name>
    <message>
        <location filename="../src/console/ui/TfrmTolvConfig.cpp" line="+25"/>
        <source>服务器配置管理器</source>
        <translation>Server configuration manager</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>运行</source>
        <translation>Run</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>安装(&amp;I)</source>
        <translation>&amp;Install</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>启动(&amp;S)</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>停止(&amp;O)</source>
        <translation>St&amp;op</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>重新启动(&amp;E)</source>
        <translation>R&amp;estart</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>刷新(&amp;F)</source>
        <translation>Re&amp;fresh</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>配置(&amp;C)...</source>
        <translation>&amp;Configure...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>打开日志所在位置(&amp;T)...</source>
        <translation>Open &amp;the log folder...</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>操作(&amp;T)</source>
        <translation>Ac&amp;tions</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>就绪</source>
        <translation>Ready</translation>
    </message>
    <message>
        <location line="+92"/>
        <source>配置-</source>
        <translation>Configuration - </translation>
    </message>
    <message>
        <location line="+11"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>TfrmUserPrivileges</name>
    <message>
        <location filename="../src/console/ui/TfrmUserPrivileges.cpp" line="+18"/>
        <source>权限管理</source>
        <translation>Privileges</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>新建用户</source>
        <translation>New user</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+20"/>
        <source>编辑用户</source>
        <translation>Edit user</translation>
    </message>
    <message>
        <location line="-18"/>
        <source>启用</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>停用</source>
        <translation>Disabled</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+15"/>
        <source>删除用户</source>
        <translation>Delete user</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>操作(&amp;T)</source>
        <translation>Ac&amp;tions</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新建用户(&amp;N)</source>
        <translation>&amp;New user</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>编辑用户(&amp;E)</source>
        <translation>&amp;Edit user</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>删除用户(&amp;D)</source>
        <translation>&amp;Delete user</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>刷新数据(&amp;R)</source>
        <translation>&amp;Refresh data</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location line="+26"/>
        <location line="+12"/>
        <location line="+11"/>
        <location line="+3"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-26"/>
        <source>请选择要编辑的用户.</source>
        <translation>Please choose the user to edit.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>请选择用户.</source>
        <translation>Please choose a user.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>请选择要删除的用户.</source>
        <translation>Please choose the user to delete.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>确定删除用户 %1 吗?</source>
        <translation>Delete user %1?</translation>
    </message>
</context>
<context>
    <name>TfrmWXConfig</name>
    <message>
        <location filename="../src/contacts/ui/TfrmWXConfig.cpp" line="+55"/>
        <location line="+91"/>
        <source>企业微信配置</source>
        <translation>WeCom configuration</translation>
    </message>
    <message>
        <location line="-72"/>
        <source>企业ID</source>
        <translation>Corp ID</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>自建应用</source>
        <translation>Application</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>添加应用配置</source>
        <translation>Add application</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>删除应用配置</source>
        <translation>Delete application</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>当前自建应用:</source>
        <translation>Current application:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>企业有多个自建应用时，选择发送消息所用的应用</source>
        <translation>When the corporation has several applications, choose the one that sends</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>显示</source>
        <translation>Show</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>按住显示凭证密钥</source>
        <translation>Hold to show the secret</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+294"/>
        <source>获取企业微信凭证授权(AccessToken)</source>
        <translation>Get the WeCom access token</translation>
    </message>
    <message>
        <location line="-292"/>
        <source>发送所用应用:</source>
        <translation>Send with application:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>应用ID(AgentId):</source>
        <translation>Application ID (AgentId):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>应用名称:</source>
        <translation>Application name:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>企业ID(CorpID):</source>
        <translation>Corp ID (CorpID):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>凭证密钥(Secret):</source>
        <translation>Secret:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>凭证(AccessToken):</source>
        <translation>Access token:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>如何填写企业微信配置?</source>
        <translation>How to fill in the WeCom configuration?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>访问企业微信后台管理</source>
        <translation>Open the WeCom admin console</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>了解企业微信限制说明</source>
        <translation>About WeCom&apos;s limits</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>启用客户联系功能</source>
        <translation>Enable customer contact</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>客户联系配置</source>
        <translation>Customer contact settings</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+101"/>
        <source> 就绪</source>
        <translation> Ready</translation>
    </message>
    <message>
        <location line="-98"/>
        <source>退出(&amp;C)</source>
        <translation>Exit (&amp;C)</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>重新获取列表</source>
        <translation>Fetch the list again</translation>
    </message>
    <message>
        <location line="+31"/>
        <location line="+3"/>
        <location line="+81"/>
        <location line="+33"/>
        <location line="+4"/>
        <location line="+24"/>
        <location line="+4"/>
        <location line="+18"/>
        <location line="+2"/>
        <location line="+9"/>
        <location line="+9"/>
        <location line="+13"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-200"/>
        <source>是否重新获取列表？</source>
        <translation>Fetch the list again?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>请选获取[企业微信]授权凭证(AccessToken)</source>
        <translation>Please get the [WeCom] access token first</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>默认</source>
        <translation>Default</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>该应用不在企业的应用列表中，请重新获取凭证授权.</source>
        <translation>This application is not in the corporation&apos;s application list; please get the access token again.</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>没有可删除的项</source>
        <translation>Nothing to delete</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>是否要删除选中的项?<byte value="xd"/>
<byte value="xd"/>
企业ID: </source>
        <translation>Delete the selected item?<byte value="xd"/>
<byte value="xd"/>
Corp ID: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>自建应用: </source>
        <translation>Application: </translation>
    </message>
    <message>
        <location line="+26"/>
        <source>是否要获取企业微信凭证授权(AccessToken)？</source>
        <translation>Get the WeCom access token?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>正在获取中，请稍等...</source>
        <translation>Fetching, please wait...</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>该企业有 %1 个自建应用，当前使用“%2 %3”。<byte value="xd"/>
请在“发送所用应用”中选择发送消息所用的应用。</source>
        <translation>The corporation has %1 applications; &quot;%2 %3&quot; is in use.<byte value="xd"/>
Please choose the application that sends in &quot;Send with application&quot;.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source> 出错</source>
        <translation> error</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>启用客户联系功能，但无法获取此功能相关数据.<byte value="xd"/>
</source>
        <translation>Customer contact is enabled, but its data could not be fetched.<byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>可选(</source>
        <translation>Available (</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>已选定(</source>
        <translation>Chosen (</translation>
    </message>
</context>
<context>
    <name>TfrmWXContacts</name>
    <message>
        <location filename="../src/contacts/ui/TfrmWXContacts.h" line="+14"/>
        <source>微信企业号-通讯录</source>
        <translation>WeCom - contacts</translation>
    </message>
</context>
<context>
    <name>TfrmWXContactsLocal</name>
    <message>
        <location filename="../src/contacts/ui/TfrmWXContactsLocal.h" line="+14"/>
        <source>企业微信通讯录</source>
        <translation>WeCom contacts</translation>
    </message>
</context>
<context>
    <name>TfrmWXDataCentre</name>
    <message>
        <location filename="../src/console/ui/TfrmWXDataCentre.cpp" line="+30"/>
        <source>业务数据中心</source>
        <translation>Business data centre</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>新建数据</source>
        <translation>New data</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+144"/>
        <source>编辑数据</source>
        <translation>Edit data</translation>
    </message>
    <message>
        <location line="-142"/>
        <source>删除数据</source>
        <translation>Delete data</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>导入公共数据</source>
        <translation>Import public data</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>导入个人数据</source>
        <translation>Import personal data</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>导入事件数据</source>
        <translation>Import event data</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>导入数据</source>
        <translation>Import data</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+16"/>
        <source>图文模版管理</source>
        <translation>News templates</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>操作(&amp;T)</source>
        <translation>Ac&amp;tions</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+72"/>
        <source>编辑数据(&amp;E)</source>
        <translation>&amp;Edit data</translation>
    </message>
    <message>
        <location line="-71"/>
        <location line="+72"/>
        <source>删除数据(&amp;D)</source>
        <translation>&amp;Delete data</translation>
    </message>
    <message>
        <location line="-71"/>
        <source>刷新数据(&amp;R)</source>
        <translation>&amp;Refresh data</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>工具(&amp;T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>创建时间</source>
        <translation>Created</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>有效开始时间</source>
        <translation>Valid from</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>有效结束时间</source>
        <translation>Valid until</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>无过期时间</source>
        <translation>No expiry</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>至</source>
        <translation>to</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>新建公共数据</source>
        <translation>New public data</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新建个人数据</source>
        <translation>New personal data</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新建事件数据</source>
        <translation>New event data</translation>
    </message>
    <message>
        <location line="+63"/>
        <location line="+21"/>
        <location line="+3"/>
        <location line="+6"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-30"/>
        <source>请选择要修改的项.</source>
        <translation>Please choose the item to edit.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>请勾选要处理的项.</source>
        <translation>Please check the items to process.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>是否要删除勾选记录?(提醒：删除后将不可恢复)</source>
        <translation>Delete the checked records? (They cannot be restored.)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>删除完成，请确认. 成功删除 </source>
        <translation>Deleted. Records deleted: </translation>
    </message>
    <message>
        <location line="+0"/>
        <source> 条记录.</source>
        <translation>.</translation>
    </message>
</context>
<context>
    <name>TfrmWXDataReport</name>
    <message>
        <location filename="../src/console/ui/TfrmWXDataReport.cpp" line="+35"/>
        <source>业务报表管理</source>
        <translation>Business reports</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>企业自建应用:</source>
        <translation>Custom app:</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>企业ID：</source>
        <translation>Corp ID: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>自建应用：</source>
        <translation>Custom app: </translation>
    </message>
    <message>
        <location line="+17"/>
        <source>添加控件</source>
        <translation>Add control</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+341"/>
        <source>编辑控件</source>
        <translation>Edit control</translation>
    </message>
    <message>
        <location line="-338"/>
        <source>删除控件</source>
        <translation>Delete control</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>顺序</source>
        <translation>Order</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>字段名称</source>
        <translation>Field name</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>控件类型</source>
        <translation>Control type</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>查询条件</source>
        <translation>Query condition</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>默认值</source>
        <translation>Default value</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>是否必填</source>
        <translation>Required</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>数据来源</source>
        <translation>Data source</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+142"/>
        <location line="+77"/>
        <source>新建报表</source>
        <translation>New report</translation>
    </message>
    <message>
        <location line="-216"/>
        <location line="+140"/>
        <location line="+105"/>
        <source>编辑报表</source>
        <translation>Edit report</translation>
    </message>
    <message>
        <location line="-243"/>
        <location line="+139"/>
        <source>删除报表</source>
        <translation>Delete report</translation>
    </message>
    <message>
        <location line="-135"/>
        <location line="+25"/>
        <source>业务报表授权</source>
        <translation>Report authorisation</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>操作(&amp;T)</source>
        <translation>Ac&amp;tions</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新建报表(&amp;N)</source>
        <translation>&amp;New report</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>编辑报表(&amp;E)</source>
        <translation>&amp;Edit report</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>删除报表(&amp;D)</source>
        <translation>&amp;Delete report</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>刷新数据(&amp;R)</source>
        <translation>&amp;Refresh data</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location line="+82"/>
        <source>企业ID: </source>
        <translation>Corp ID: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>自建应用:</source>
        <translation>Custom app:</translation>
    </message>
    <message>
        <location line="+82"/>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+26"/>
        <location line="+5"/>
        <location line="+21"/>
        <location line="+11"/>
        <location line="+6"/>
        <location line="+10"/>
        <location line="+20"/>
        <location line="+21"/>
        <location line="+10"/>
        <location line="+6"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-136"/>
        <source>未指定企业及自建应用</source>
        <translation>No corporation or custom app chosen</translation>
    </message>
    <message>
        <location line="+26"/>
        <location line="+73"/>
        <source>请选择要修改的项.</source>
        <translation>Please choose the item to edit.</translation>
    </message>
    <message>
        <location line="-68"/>
        <source>报表已不存在,请刷新数据.</source>
        <translation>The report no longer exists; please refresh the data.</translation>
    </message>
    <message>
        <location line="+21"/>
        <location line="+68"/>
        <source>请选择要处理的项.</source>
        <translation>Please choose the items to process.</translation>
    </message>
    <message>
        <location line="-62"/>
        <source>是否删除报表?</source>
        <translation>Delete the report?</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>报表ID:</source>
        <translation>Report ID:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>报表名称:</source>
        <translation>Report name:</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+68"/>
        <source>是否要删除所选 </source>
        <translation>Delete the selected </translation>
    </message>
    <message>
        <location line="-68"/>
        <location line="+68"/>
        <source>条记录 ?</source>
        <translation> records?</translation>
    </message>
    <message>
        <location line="-66"/>
        <location line="+67"/>
        <source> (提醒：删除后将不可恢复)</source>
        <translation> (They cannot be restored.)</translation>
    </message>
    <message>
        <location line="-61"/>
        <location line="+67"/>
        <source>删除完成，请确认. 成功删除 </source>
        <translation>Deleted. Removed </translation>
    </message>
    <message>
        <location line="-67"/>
        <location line="+67"/>
        <source> 条记录.</source>
        <translation> records.</translation>
    </message>
    <message>
        <location line="-57"/>
        <source>请选择报表</source>
        <translation>Please choose a report</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>新建控件</source>
        <translation>New control</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>是否删除控件?</source>
        <translation>Delete the control?</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>字段名称:</source>
        <translation>Field name:</translation>
    </message>
</context>
<context>
    <name>TfrmWXMessages</name>
    <message>
        <location filename="../src/console/ui/TfrmWXMessages.cpp" line="+63"/>
        <source>企业微信-消息中心</source>
        <translation>WeCom - message centre</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+216"/>
        <source>成员消息</source>
        <translation>Member messages</translation>
    </message>
    <message>
        <location line="-214"/>
        <location line="+145"/>
        <source>消息日志</source>
        <translation>Message log</translation>
    </message>
    <message>
        <location line="-143"/>
        <source>就绪</source>
        <translation>Ready</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>最近 3 天消息</source>
        <translation>Last 3 days</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>最近 7 天消息</source>
        <translation>Last 7 days</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>最近 15 天消息</source>
        <translation>Last 15 days</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>最近 1 个月消息</source>
        <translation>Last month</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>最近 3 个月消息</source>
        <translation>Last 3 months</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>最近半年消息</source>
        <translation>Last 6 months</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>最近1年消息</source>
        <translation>Last year</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>上一页</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>下一页</source>
        <translation>Next page</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>成员ID</source>
        <translation>Member ID</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>姓名</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>内容</source>
        <translation>Content</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>应用</source>
        <translation>Application</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <location line="+16"/>
        <source> 读取中...</source>
        <translation> Reading...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>发送文件</source>
        <translation>Send file</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>发送图片</source>
        <translation>Send picture</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>所有文件(*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>图片文件(*.jpg *.png)</source>
        <translation>Pictures (*.jpg *.png)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>发送(&amp;S)</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>读取中...</source>
        <translation>Reading...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>会话数: </source>
        <translation>Conversations: </translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+20"/>
        <location line="+106"/>
        <source>网络异常，无法获取数据.<byte value="xd"/>
</source>
        <translation>Network error; no data could be fetched.<byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="-108"/>
        <source>会话行: </source>
        <translation>Conversation rows: </translation>
    </message>
    <message>
        <location line="+19"/>
        <source> - 第 %1 页 共 %2 页  [总记录数: %3]</source>
        <translation> - page %1 of %2  [records: %3]</translation>
    </message>
    <message>
        <location line="+73"/>
        <source>服务器没有返回数据.</source>
        <translation>The server returned no data.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>新消息: </source>
        <translation>New messages: </translation>
    </message>
    <message>
        <location line="+14"/>
        <source>企业微信</source>
        <translation>WeCom</translation>
    </message>
    <message>
        <location line="+38"/>
        <source><byte value="xd"/>
原因:</source>
        <translation><byte value="xd"/>
Reason: </translation>
    </message>
</context>
<context>
    <name>TolvConfigLogic</name>
    <message>
        <location filename="../src/console/TolvConfigLogic.cpp" line="+65"/>
        <source>启动失败</source>
        <translation>Failing</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>服务无法正常运行, systemd 在它失败后会反复重启它.</source>
        <translation>The service does not run: systemd restarts it after each failure.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>无法读取它的日志: 需要 adm 或 systemd-journal 组的权限, 或以管理员身份运行 journalctl -u %1 查看.</source>
        <translation>Its log cannot be read: that needs the adm or systemd-journal group, or run journalctl -u %1 as an administrator.</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+78"/>
        <source>最近的日志:</source>
        <translation>Last log lines:</translation>
    </message>
    <message>
        <location line="-65"/>
        <source>正在安装服务中...</source>
        <translation>Installing the service...</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+5"/>
        <location line="+6"/>
        <location line="+3"/>
        <location line="+15"/>
        <location line="+13"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-42"/>
        <source>安装失败,服务程序不存在.<byte value="xd"/>
</source>
        <translation>Installation failed: the service program does not exist.<byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>安装失败:找不到服务程序.</source>
        <translation>Installation failed: the service program was not found.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>无法连接服务控制管理器.</source>
        <translation>Could not connect to the service control manager.</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+9"/>
        <source>安装失败</source>
        <translation>Installation failed</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>成功安装服务对象.</source>
        <translation>The service object was installed.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>成功安装服务</source>
        <translation>The service was installed</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>无法建立指定的服务对象</source>
        <translation>Could not create the service object</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>启动失败,服务已停止.</source>
        <translation>Start failed: the service stopped.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>停止失败,服务仍为 &quot;%1&quot;.</source>
        <translation>Stop failed: the service is still &quot;%1&quot;.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>日志文件夹 %1 尚不存在.</source>
        <translation>The log folder %1 does not exist yet.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>日志文件夹 %1 只有服务的用户可以读取.</source>
        <translation>Only the service&apos;s user may read the log folder %1.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>服务的输出也可以用 journalctl -u %1 查看 (需要 adm 或 systemd-journal 组的权限).</source>
        <translation>The service&apos;s output can also be seen with journalctl -u %1 (this needs the adm or systemd-journal group).</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+19"/>
        <source>启动中...</source>
        <translation>Starting...</translation>
    </message>
    <message>
        <location line="-17"/>
        <location line="+9"/>
        <location line="+13"/>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <location line="-15"/>
        <source>停止中...</source>
        <translation>Stopping...</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>正在停止中...</source>
        <translation>Stopping...</translation>
    </message>
</context>
<context>
    <name>UserEdit</name>
    <message>
        <location filename="../src/console/UserEdit.cpp" line="+30"/>
        <source>用户不存在或已被删除.</source>
        <translation>The user does not exist or was deleted.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>用户ID只能由1到32个字母、数字或 _ . @ - 组成.</source>
        <translation>A user ID is 1 to 32 letters, digits or _ . @ -.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>请输入用户名称.</source>
        <translation>Please enter the user name.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>请输入新用户的密码.</source>
        <translation>Please enter the new user&apos;s password.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>密码不能为空.</source>
        <translation>The password must not be empty.</translation>
    </message>
</context>
<context>
    <name>UserGrid</name>
    <message>
        <location filename="../src/console/UserGrid.cpp" line="+15"/>
        <location line="+9"/>
        <source>用户ID</source>
        <translation>User ID</translation>
    </message>
    <message>
        <location line="-8"/>
        <location line="+8"/>
        <source>用户名称</source>
        <translation>User name</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>创建时间</source>
        <translation>Created</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>功能权限</source>
        <translation>Privileges</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>启用</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>停用</source>
        <translation>Disabled</translation>
    </message>
    <message>
        <location filename="../src/console/UserGrid.h" line="+21"/>
        <source>用户</source>
        <translation>Users</translation>
    </message>
</context>
<context>
    <name>UserSettings</name>
    <message>
        <location filename="../src/data/UserSettings.cpp" line="+26"/>
        <source>每个收信人前暂停(秒)</source>
        <translation>Pause before each recipient (s)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>出错时跳过并等待</source>
        <translation>Skip and wait on errors</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>出错后等待(秒)</source>
        <translation>Wait after an error (s)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>每次发送前暂停(毫秒)</source>
        <translation>Pause before each send (ms)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>重复消息检查</source>
        <translation>Duplicate message check</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>重复消息检查间隔(秒)</source>
        <translation>Duplicate check interval (s)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>帐号席位数(空:不检查)</source>
        <translation>Account seats (empty: no check)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>相同内容合并发送</source>
        <translation>Send identical content together</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>保密消息</source>
        <translation>Confidential message</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>长文本分段发送</source>
        <translation>Split long texts</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>分段长度(字)</source>
        <translation>Split length (chars)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>链接最大长度</source>
        <translation>Longest link</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>企业微信接口地址(空:官方地址)</source>
        <translation>WeCom API address (empty: official)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>图片服务器地址</source>
        <translation>Picture server address</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>接口地址的CA证书文件</source>
        <translation>CA file of the API address</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>企业服务器的CA证书文件</source>
        <translation>CA file of corporate servers</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>文章显示服务地址</source>
        <translation>Article display service address</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>文章托管服务地址(含appkey)</source>
        <translation>Article hosting address (with appkey)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>祝福语来源地址(空:不下载)</source>
        <translation>Greeting source address (empty: none)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>工作簿部件上限(MB)</source>
        <translation>Workbook part limit (MB)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>界面语言(0 跟随系统, 1 中文, 2 English; 重新启动后生效)</source>
        <translation>Language (0 system, 1 Chinese, 2 English; applies after a restart)</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>%1: 只能是 0 或 1</source>
        <translation>%1: must be 0 or 1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1: 请填写整数</source>
        <translation>%1: please enter a whole number</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: 取值范围 %2</source>
        <translation>%1: range %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1: 请填写以 http:// 或 https:// 开头的地址</source>
        <translation>%1: please enter an address starting with http:// or https://</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1: 文件不存在或不能读取: %2</source>
        <translation>%1: the file does not exist or cannot be read: %2</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>没有设置项 %1</source>
        <translation>No setting %1</translation>
    </message>
</context>
<context>
    <name>WeChatLoginPage</name>
    <message>
        <location filename="../src/messaging/ui/WeChatLoginPage.cpp" line="+19"/>
        <source>切换账号</source>
        <translation>Switch account</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>请使用微信扫一扫以登录</source>
        <translation>Scan with WeChat to log in</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>扫描成功<byte value="xd"/>
<byte value="xd"/>
请在手机上点确认以登录</source>
        <translation>Scanned<byte value="xd"/>
<byte value="xd"/>
Please confirm the login on your phone</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>登录中...</source>
        <translation>Logging in...</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+4"/>
        <source>成功登录:</source>
        <translation>Logged in: </translation>
    </message>
    <message>
        <location line="-3"/>
        <source>正在获取联系人列表...</source>
        <translation>Fetching contacts...</translation>
    </message>
</context>
<context>
    <name>WebContactTree</name>
    <message>
        <location filename="../src/contacts/WebContactTree.cpp" line="+14"/>
        <source>聊天</source>
        <translation>Chats</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>联系人</source>
        <translation>Contact</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>公众号</source>
        <translation>Official accounts</translation>
    </message>
</context>
<context>
    <name>WebSession</name>
    <message>
        <location filename="../src/wecom/WebSession.cpp" line="+108"/>
        <source> 与服务器会话失效，请重新登录微信.</source>
        <translation> The session with the server is no longer valid; please log in to WeChat again.</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+492"/>
        <source> 与服务器会话超时，请重新登录微信.</source>
        <translation> The session with the server timed out; please log in to WeChat again.</translation>
    </message>
    <message>
        <location line="-489"/>
        <source>为了你的帐号安全，新注册的微信号不能登录网页微信。你可以使用Windows微信或Mac微信在电脑端登录。</source>
        <translation>For your account&apos;s safety, newly registered WeChat accounts cannot log in to web WeChat. Use WeChat for Windows or Mac instead.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> 您的帐号已被微信禁用网页微信，无法正常登录.</source>
        <translation> WeChat has disabled web WeChat for your account; you cannot log in.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>请在浏览器中打开网页微信,登录后查看原因.</source>
        <translation>Open web WeChat in a browser and log in to see why.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>如有需要继续使用Corvane，建议使用企业微信模式登录</source>
        <translation>To go on using Corvane, log in in WeCom mode</translation>
    </message>
    <message>
        <location line="+109"/>
        <location line="+4"/>
        <location line="+27"/>
        <location line="+41"/>
        <location line="+48"/>
        <source>无法登录微信,请检查网络是否正常<byte value="xd"/>
</source>
        <translation>Could not log in to WeChat; please check the network<byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="-105"/>
        <source>二维码下载失败: </source>
        <translation>QR code download failed: </translation>
    </message>
    <message>
        <location line="+38"/>
        <source>等待扫描二维码超时,请点击&quot;刷新&quot;重新获取二维码.</source>
        <translation>Waiting for the QR code scan timed out; click &quot;Refresh&quot; for a new QR code.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>微信登录未完成(代码 %1).</source>
        <translation>WeChat login not finished (code %1).</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>微信登录跳转到了未配置的地址,已停止: </source>
        <translation>The WeChat login was redirected to an address that is not configured; stopped: </translation>
    </message>
    <message>
        <location line="+11"/>
        <source>微信登录跳转次数过多,已停止.</source>
        <translation>The WeChat login was redirected too often; stopped.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>微信登录失败: </source>
        <translation>WeChat login failed: </translation>
    </message>
    <message>
        <location line="+42"/>
        <source>女</source>
        <translation>Female</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>男</source>
        <translation>Male</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>获取通讯录用户列表失败,请稍候重试</source>
        <translation>Fetching the contact list failed; please try again later</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>昵称：</source>
        <translation>Nickname: </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>性别：</source>
        <translation>Gender: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>地区：</source>
        <translation>Region: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>个性签名：</source>
        <translation>Signature: </translation>
    </message>
    <message>
        <location line="+106"/>
        <source>[ERR002].微信中有多个联系人名为：</source>
        <translation>[ERR002].WeChat has several contacts named: </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>,未发送(请设置不同的备注)</source>
        <translation>, not sent (please give them different remarks)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>[ERR001].微信中找不到联系人：</source>
        <translation>[ERR001].WeChat has no contact: </translation>
    </message>
    <message>
        <location line="+20"/>
        <source>请先登录个人微信号.</source>
        <translation>Please log in to personal WeChat first.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>结果未知: </source>
        <translation>Unknown outcome: </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>无法识别的应答: </source>
        <translation>Unrecognised answer: </translation>
    </message>
    <message>
        <location line="+25"/>
        <source>执行失败，错误:</source>
        <translation>Failed, error: </translation>
    </message>
</context>
<context>
    <name>Workbook</name>
    <message>
        <location filename="../src/workbook/Workbook.cpp" line="+47"/>
        <source>单元格位置超出工作表范围 (第%1行, 第%2列).</source>
        <translation>Cell position outside the sheet (row %1, column %2).</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+70"/>
        <location line="+12"/>
        <source>工作表内容过大.</source>
        <translation>The sheet is too large.</translation>
    </message>
    <message>
        <location line="-31"/>
        <source>数字格式过多.</source>
        <translation>Too many number formats.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>单元格 %1 的内容超过 %2 个字符, 无法读取.</source>
        <translation>Cell %1 holds more than %2 characters and cannot be read.</translation>
    </message>
    <message>
        <location line="+58"/>
        <source>工作簿的共享字符串表超过 %1 个字符串, 无法读取.</source>
        <translation>The workbook&apos;s shared string table has more than %1 strings and cannot be read.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>工作簿的共享字符串表中有超过 %1 个字符的字符串, 无法读取.</source>
        <translation>The workbook&apos;s shared string table has a string of more than %1 characters and cannot be read.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>工作簿的共享字符串表过大, 无法读取.</source>
        <translation>The workbook&apos;s shared string table is too large to read.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>工作簿部件 %1 解压后有 %2 MB, 超过上限 %3 MB, 无法读取. 上限是设置 2014 (单位 MB), 也可把工作表拆成较小的文件.</source>
        <translation>Workbook part %1 is %2 MB uncompressed, over the limit of %3 MB, and cannot be read. The limit is setting 2014 (in MB); you can also split the sheet into smaller files.</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>工作表中有%1个公式单元格没有保存计算结果 (%2%3), 无法读出它们的值. 请先用Excel或WPS等表格程序打开并保存该工作簿, 然后再试. 未写入任何内容.</source>
        <translation>%1 formula cells of the sheet were saved without their results (%2%3), so their values cannot be read. Open and save the workbook in Excel, WPS or another spreadsheet program first, then try again. Nothing was written.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source> 等</source>
        <translation> etc.</translation>
    </message>
    <message>
        <location line="+29"/>
        <location filename="../src/workbook/XlsReader.cpp" line="+384"/>
        <source>无法打开文件: %1 (%2)</source>
        <translation>Could not open the file: %1 (%2)</translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../src/workbook/XlsReader.cpp" line="+10"/>
        <source>文件不是Excel工作簿: %1</source>
        <translation>The file is not an Excel workbook: %1</translation>
    </message>
    <message>
        <location filename="../src/workbook/XlsReader.cpp" line="-375"/>
        <source>Excel文件已损坏或被截断: %1</source>
        <translation>The Excel file is damaged or truncated: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+7"/>
        <location line="+7"/>
        <source>读取越界</source>
        <translation>read out of bounds</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>文件头不完整</source>
        <translation>incomplete file header</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>扇区大小无效</source>
        <translation>invalid sector size</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>小扇区大小无效</source>
        <translation>invalid mini sector size</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>分配表声明的扇区数超过文件大小</source>
        <translation>the allocation table declares more sectors than the file holds</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>DIFAT链无效</source>
        <translation>invalid DIFAT chain</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>分配表不完整</source>
        <translation>incomplete allocation table</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>分配表扇区超出文件</source>
        <translation>allocation table sector outside the file</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>目录无效</source>
        <translation>invalid directory</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>缺少 %1 数据流</source>
        <translation>the %1 stream is missing</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>数据流长度超过文件大小</source>
        <translation>stream longer than the file</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>扇区链无效</source>
        <translation>invalid sector chain</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>数据流被截断</source>
        <translation>truncated stream</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>小扇区链无效</source>
        <translation>invalid mini sector chain</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>记录被截断</source>
        <translation>truncated record</translation>
    </message>
    <message>
        <location line="+37"/>
        <location line="+10"/>
        <location line="+14"/>
        <source>字符串表被截断</source>
        <translation>truncated string table</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>字符串被截断</source>
        <translation>truncated string</translation>
    </message>
    <message>
        <location line="+69"/>
        <source>不支持Excel 5.0/95格式的工作簿, 请在Excel中另存为.xls或.xlsx后再试.</source>
        <translation>Excel 5.0/95 workbooks are not supported; save it as .xls or .xlsx in Excel and try again.</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+25"/>
        <source>工作簿已加密, 请先取消密码保护.</source>
        <translation>The workbook is encrypted; please remove its password first.</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>不支持的Excel文件版本 (只支持Excel 97及以后的.xls).</source>
        <translation>Unsupported Excel file version (only .xls of Excel 97 and later).</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>字符串表无效</source>
        <translation>invalid string table</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>字符串表声明的字符串数超过其内容</source>
        <translation>the string table declares more strings than it holds</translation>
    </message>
    <message>
        <location line="+14"/>
        <location filename="../src/workbook/XlsxReader.cpp" line="+140"/>
        <source>工作簿中没有工作表.</source>
        <translation>The workbook has no sheet.</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>工作表位置超出文件</source>
        <translation>sheet position outside the file</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>工作表开头无效</source>
        <translation>invalid sheet start</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>单元格引用了不存在的字符串</source>
        <translation>a cell refers to a string that does not exist</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>MULRK记录无效</source>
        <translation>invalid MULRK record</translation>
    </message>
    <message>
        <location filename="../src/workbook/XlsxReader.cpp" line="-114"/>
        <source>工作簿缺少部件 %1, 文件可能已损坏或不是Excel工作簿.</source>
        <translation>The workbook lacks part %1; the file may be damaged or not an Excel workbook.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>无法读取工作簿部件 %1 (文件可能已加密或损坏).</source>
        <translation>Could not read workbook part %1 (the file may be encrypted or damaged).</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+11"/>
        <source>工作簿部件 %1 已损坏或被截断.</source>
        <translation>Workbook part %1 is damaged or truncated.</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+2"/>
        <source>工作簿部件 %1 无法解析: %2</source>
        <translation>Workbook part %1 cannot be parsed: %2</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>文件不是有效的Excel工作簿 (无法读取压缩包): %1</source>
        <translation>The file is not a valid Excel workbook (the zip cannot be read): %1</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>找不到工作表 %1 的内容.</source>
        <translation>The content of sheet %1 was not found.</translation>
    </message>
    <message>
        <location line="+102"/>
        <source>工作表内容无法解析: 不完整的实体引用.</source>
        <translation>The sheet cannot be parsed: incomplete entity reference.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>工作表内容无法解析: 无效的字符引用.</source>
        <translation>The sheet cannot be parsed: invalid character reference.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>工作表内容无法解析: 未知的实体引用.</source>
        <translation>The sheet cannot be parsed: unknown entity reference.</translation>
    </message>
    <message>
        <location line="+69"/>
        <source>工作表内容无法解析, 文件可能已损坏或被截断.</source>
        <translation>The sheet cannot be parsed; the file may be damaged or truncated.</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>单元格位置无效: %1</source>
        <translation>Invalid cell position: %1</translation>
    </message>
    <message>
        <location line="+82"/>
        <source>单元格引用了不存在的共享字符串 (%1), 文件已损坏.</source>
        <translation>A cell refers to a shared string that does not exist (%1); the file is damaged.</translation>
    </message>
</context>
<context>
    <name>WxConfigLogic</name>
    <message>
        <location filename="../src/wecom/WxConfigLogic.cpp" line="+34"/>
        <source>请填写企业ID(CorpID).</source>
        <translation>Please fill in the corp ID (CorpID).</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>请填写正确的企业ID(CorpID)(注意不是AgentId).</source>
        <translation>Please fill in a valid corp ID (CorpID) (not the AgentId).</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>请填写管理组凭证密钥(Secret).</source>
        <translation>Please fill in the secret.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source> 就绪</source>
        <translation> Ready</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> 凭证获取时间:</source>
        <translation> Token fetched: </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>    凭证有效时间(秒):</source>
        <translation>    Token lifetime (s): </translation>
    </message>
    <message>
        <location line="+59"/>
        <source>企业微信授权获取失败.<byte value="xd"/>
</source>
        <translation>Getting the WeCom authorisation failed.<byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> 获取失败</source>
        <translation> failed</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>企业授权配置正确。但企业微信启用安全限制 ，需配置可信IP。请至企业微信后台配置。<byte value="xd"/>
</source>
        <translation>The authorisation is configured correctly, but WeCom&apos;s security restriction needs a trusted IP. Please set it in the WeCom admin console.<byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>成功获取[企业微信]凭证授权，请确认</source>
        <translation>The [WeCom] access token was fetched.</translation>
    </message>
</context>
<context>
    <name>WxContactsLogic</name>
    <message>
        <location filename="../src/contacts/WxContactsLogic.cpp" line="+35"/>
        <source>姓名</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>性别</source>
        <translation>Gender</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>帐号</source>
        <translation>Account</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>别名</source>
        <translation>Alias</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>职位</source>
        <translation>Position</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>手机号</source>
        <translation>Mobile</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>邮箱</source>
        <translation>Email</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>微信号</source>
        <translation>WeChat ID</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>所属部门</source>
        <translation>Departments</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>激活状态</source>
        <translation>Activation</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>微信插件状态</source>
        <translation>WeChat plug-in</translation>
    </message>
</context>
<context>
    <name>WxContactsWindow</name>
    <message>
        <location filename="../src/contacts/ui/WxContactsWindow.cpp" line="+59"/>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>视图(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>执行同步</source>
        <translation>Synchronise</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+5"/>
        <source>刷新数据</source>
        <translation>Refresh data</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>刷新所有数据</source>
        <translation>Refresh all data</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>执行同步(&amp;E)</source>
        <translation>Synchronis&amp;e</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>刷新数据(&amp;R)</source>
        <translation>&amp;Refresh data</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>分页显示</source>
        <translation>Show in pages</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>页行数:100</source>
        <translation>Rows per page: 100</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>页行数:200</source>
        <translation>Rows per page: 200</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>页行数:500</source>
        <translation>Rows per page: 500</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>页行数:1000</source>
        <translation>Rows per page: 1000</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>页行数:5000</source>
        <translation>Rows per page: 5000</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>组织架构显示ID</source>
        <translation>Show department IDs</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>组织架构</source>
        <translation>Departments</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>筛选</source>
        <translation>Filter</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>全部勾选</source>
        <translation>Check all</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>上一页</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>下一页</source>
        <translation>Next page</translation>
    </message>
    <message>
        <location line="+48"/>
        <location line="+121"/>
        <location line="+95"/>
        <location line="+23"/>
        <location line="+9"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-248"/>
        <source>是否要刷新所有数据?</source>
        <translation>Refresh all data?</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>详细信息(&amp;R)</source>
        <translation>Details (&amp;R)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>刷新数据(&amp;F)</source>
        <translation>Re&amp;fresh data</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+97"/>
        <source>读取数据中...</source>
        <translation>Reading data...</translation>
    </message>
    <message>
        <location line="-14"/>
        <source>请勾选组织架构.</source>
        <translation>Please check departments.</translation>
    </message>
    <message>
        <location line="+29"/>
        <source> 第 </source>
        <translation> Page </translation>
    </message>
    <message>
        <location line="+0"/>
        <source> 页 </source>
        <translation> </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>共 </source>
        <translation>of </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> 页  [总记录数: </source>
        <translation> pages  [records: </translation>
    </message>
    <message>
        <location line="+58"/>
        <source> - 详细信息</source>
        <translation> - Details</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>是否要执行同步?</source>
        <translation>Synchronise now?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>执行同步中...</source>
        <translation>Synchronising...</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>完成执行同步，请确认</source>
        <translation>Synchronised.</translation>
    </message>
</context>
<context>
    <name>WxErrorText</name>
    <message>
        <location filename="../src/wecom/WxErrorText.cpp" line="+43"/>
        <source>接收人不在应用的可见范围内,请登录[企业微信]管理后台配置应用可见范围.<byte value="xd"/>
</source>
        <translation>The recipient is outside the application&apos;s visible range; please set the visible range in the [WeCom] admin console.<byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>不合法的Secret参数，需要确认Secret是否填写正确，请登录[企业微信]管理后台查看.<byte value="xd"/>
</source>
        <translation>Invalid secret: check that the secret is right in the [WeCom] admin console.<byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>不合法的CorpID参数，需要确认CorpID是否填写正确，请登录[企业微信]管理后台查看.<byte value="xd"/>
</source>
        <translation>Invalid CorpID: check that the CorpID is right in the [WeCom] admin console.<byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>不合法的应用ID(AgentId)：该应用不是此企业的应用或已停用.请在[企业微信配置]的&quot;发送所用应用&quot;中选择发送消息所用的应用.<byte value="xd"/>
</source>
        <translation>Invalid application ID (AgentId): the application is not this corporation&apos;s or is disabled. Choose the sending application in &quot;Send with application&quot; of [WeCom configuration].<byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>企业微信授权AccessToken已过期，请点击软件上的 [企业微信配置] 重新获取.<byte value="xd"/>
</source>
        <translation>The WeCom access token has expired; get a new one in [WeCom configuration].<byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>API接口无权限调用，请登录[企业微信]管理后台授权.<byte value="xd"/>
</source>
        <translation>No permission to call this API; grant it in the [WeCom] admin console.<byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>权限受限。请登录[企业微信]管理后台授权.<byte value="xd"/>
指定的成员/部门标签参数无权限<byte value="xd"/>
</source>
        <translation>Permission denied. Grant it in the [WeCom] admin console.<byte value="xd"/>
No permission for the given members/departments/tags<byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>收信人无效：成员和部门都不存在或不在应用的可见范围内.请同步通讯录，并在[企业微信]管理后台检查应用可见范围.<byte value="xd"/>
</source>
        <translation>Invalid recipients: neither members nor departments exist or are in the application&apos;s visible range. Synchronise the directory and check the visible range in the [WeCom] admin console.<byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>该成员未关注企业微信号，无法向他/她发送消息.<byte value="xd"/>
</source>
        <translation>This member has not joined WeCom; messages cannot be sent to them.<byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>没有外部联系人<byte value="xd"/>
</source>
        <translation>No external contacts<byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>未定义</source>
        <translation>Unspecified</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>男</source>
        <translation>Male</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>女</source>
        <translation>Female</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>已激活</source>
        <translation>Active</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+17"/>
        <source>禁用</source>
        <translation>Disabled</translation>
    </message>
    <message>
        <location line="-15"/>
        <source>未激活</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>未关注</source>
        <translation>Not joined</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>已关注</source>
        <translation>Joined</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>空闲</source>
        <translation>Idle</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>正在运行中</source>
        <translation>Running</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>成员验证</source>
        <translation>Member check</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>报表授权</source>
        <translation>Report authorisation</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>内置标准作业</source>
        <translation>Built-in standard job</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>自定义作业</source>
        <translation>Custom job</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>公共数据</source>
        <translation>Public data</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>个人数据</source>
        <translation>Personal data</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>事件数据</source>
        <translation>Event data</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>业务数据中心</source>
        <translation>Business data centre</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>微信消息中心</source>
        <translation>WeChat message centre</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>微信通讯录</source>
        <translation>WeChat contacts</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>微信授权配置</source>
        <translation>WeChat authorisation</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>业务报表管理</source>
        <translation>Business reports</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>业务报表授权</source>
        <translation>Report authorisation</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>参数配置</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>权限管理</source>
        <translation>Privileges</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>作业计划</source>
        <translation>Job schedule</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+8"/>
        <source>系统日志</source>
        <translation>System log</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>用户消息</source>
        <translation>User messages</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>应用消息</source>
        <translation>Application messages</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>作业日志</source>
        <translation>Job log</translation>
    </message>
</context>
</TS>
