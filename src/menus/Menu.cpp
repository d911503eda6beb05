/*
 * Builds every popup menu of the menu form and wires each one to its handler. The constructor
 * first defines the menus' items, captions and design-time check marks, then assigns the Click
 * handlers to those arrays. CreateControls sets up the hidden helpers: the notice retry timer, the
 * colour dialog and the file list. Form_Load colours all popups and starts the background load of
 * the notice page. The only handler here is the settings menu's, for the monitor window and About.
 */
#include "Menu.h"

#include "app/About.h"
#include "app/config.h"
#include "lists/frmstate.h"

namespace {

// Design-time elements 0, 1, ... with their captions; checked marks every one.
void DefineItems(rt::MenuArray &array, std::initializer_list<QString> captions, bool checked = false)
{
    // Define creates one element per caption, in order, starting at index 0. Separators ("-") also
    // take an index. So {"展开此榜单", "-", "加载榜单列表", "加载电台列表"} gives indexes 0 to 3, with the
    // separator at 1.
    array.Define(captions);
    // Every defined index gets the same mark, so with the default false all items start unmarked.
    // Single items are marked afterwards by the callers, for example cige[0] and mnuModes[3].
    for (int i : array.Indexes())
        array[i].Checked = checked;
}

} // namespace

Menu::Menu()
{
    // The menus are built before the handlers are connected, because ConnectHandlers assigns Click
    // on the arrays that BuildMenus defines.
    BuildMenus();
    ConnectHandlers();
}

// The menus as the form's design has them: items in menu order, "-" for separators,
// with their design-time check marks.
void Menu::BuildMenus()
{
    // Charts and radio groups. Every item bears its mark at design; the main window
    // clears them at start.
    mnuSame.Add(bangdan);
    // Define returns the new element, so its submenu array is attached to it in the same
    // statement.
    bangdan.Define(0, QStringLiteral("榜单列表")).Add(BList);
    // There are 47 captions, giving indexes 0 to 46, the range BList_Click opens.
    DefineItems(BList,
                {
                    QStringLiteral("01. 去听去听热门歌曲"),   QStringLiteral("02. QQ163音乐排行榜"),
                    QStringLiteral("03. 流行歌曲精选推荐"),   QStringLiteral("04. 华语歌曲新歌推荐"),
                    QStringLiteral("05. 欧美歌曲月排行"),     QStringLiteral("06. 日韩歌曲月排行"),
                    QStringLiteral("07. 百度歌曲TOP500"),     QStringLiteral("08. 华人男歌手月排行"),
                    QStringLiteral("09. 华人女歌手月排行"),   QStringLiteral("10. 华人乐队组合月排行"),
                    QStringLiteral("11. 华人影视歌曲月排行"), QStringLiteral("12. 华人DJ单曲月排行"),
                    QStringLiteral("13. 华人DJ单曲最新推荐"), QStringLiteral("14. 搜狗热搜歌曲TOP100"),
                    QStringLiteral("15. 非主流音乐排行"),     QStringLiteral("16. 华语经典老歌排行榜"),
                    QStringLiteral("17. 欧美经典老歌排行榜"), QStringLiteral("18. 精选背景音乐集"),
                    QStringLiteral("19. 精选搞笑音乐集"),     QStringLiteral("20. 摇滚歌曲榜"),
                    QStringLiteral("21. 热门对唱榜"),         QStringLiteral("22. WOW玩家必听100"),
                    QStringLiteral("23. 163音乐网总排行"),    QStringLiteral("24. 网友评选歌曲推荐"),
                    QStringLiteral("25. 欧美音乐总排行"),     QStringLiteral("26. 日韩音乐总排行"),
                    QStringLiteral("27. 最新音乐推荐"),       QStringLiteral("28. 本月入围男歌手"),
                    QStringLiteral("29. 本月入围女歌手"),     QStringLiteral("30. 本月入榜单曲"),
                    QStringLiteral("31. 本周入榜单曲"),       QStringLiteral("32. SOSO热门歌曲排行"),
                    QStringLiteral("33. 新歌UP!UP!UP!"),      QStringLiteral("34. 华语流行魅力"),
                    QStringLiteral("35. 欧美流行前沿"),       QStringLiteral("36. 流金岁月"),
                    QStringLiteral("37. 搜狗新歌速递"),       QStringLiteral("38. 本年度总排行"),
                    QStringLiteral("39. 似水年华"),           QStringLiteral("40. 日韩金曲月排行"),
                    QStringLiteral("41. 欧美金曲月排行"),     QStringLiteral("42. 华人乐队单曲排行"),
                    QStringLiteral("43. 九天音乐网TOP500"),   QStringLiteral("44. 新歌抢鲜听"),
                    QStringLiteral("45. 华语九天榜"),         QStringLiteral("46. 欧美九天榜"),
                    QStringLiteral("47. 日韩九天榜"),
                },
                true);
    mnuSame.Add(diantai);
    diantai.Define(0, QStringLiteral("电台列表")).Add(DList);
    // There are 25 captions, giving indexes 0 to 24, the range DList_Click handles.
    DefineItems(DList,
                {
                    QStringLiteral("01. 中央广播电台"),     QStringLiteral("02. 上海广播电台"),
                    QStringLiteral("03. 北京广播电台"),     QStringLiteral("04. 安徽广播电台"),
                    QStringLiteral("05. 浙江广播电台"),     QStringLiteral("06. 河南广播电台"),
                    QStringLiteral("07. 河北广播电台"),     QStringLiteral("08. 陕西广播电台"),
                    QStringLiteral("09. 山西广播电台"),     QStringLiteral("10. 四川广播电台"),
                    QStringLiteral("11. 湖南广播电台"),     QStringLiteral("12. 广东广播电台"),
                    QStringLiteral("13. 福建广播电台"),     QStringLiteral("14. 山东广播电台"),
                    QStringLiteral("15. 黑龙江广播电台"),   QStringLiteral("16. 江苏广播电台"),
                    QStringLiteral("17. 湖北广播电台"),     QStringLiteral("18. 西部地区广播电台"),
                    QStringLiteral("19. 北部地区广播电台"), QStringLiteral("20. 港澳广播电台"),
                    QStringLiteral("21. 台湾广播电台"),     QStringLiteral("22. TOP100优秀电台"),
                    QStringLiteral("23. 网络广播电台"),     QStringLiteral("24. 音乐广播电台"),
                    QStringLiteral("25. 国外广播电台"),
                },
                true);

    // The chart-index grid's context menu and the chart-loading menu; the grid starts
    // with the chart names.
    zong.Add(zongdan);
    // The indexes match zongdan_Click: 0 opens the selection, 1 is the separator, and 2 and 3 load
    // the two lists.
    DefineItems(zongdan, {QStringLiteral("展开此榜单"), QStringLiteral("-"), QStringLiteral("加载榜单列表"),
                          QStringLiteral("加载电台列表")});
    LoadB.Add(LoadBL);
    DefineItems(LoadBL, {QStringLiteral("加载榜单列表"), QStringLiteral("加载电台列表")});
    // The chart list is marked as loaded, matching the initial IndexGridMode of 0, which means the
    // grid starts with the chart names.
    LoadBL[0].Checked = true;

    // Settings: five option groups, the monitor window and About.
    mnuSort.Add(mnuSorts);
    // Items 0 to 4 receive the option submenus below. Items 5 and 6 have no submenu and are
    // handled by mnuSorts_Click.
    DefineItems(mnuSorts, {QStringLiteral("歌曲引擎"), QStringLiteral("歌词引擎"), QStringLiteral("默认选项"),
                           QStringLiteral("歌曲格式"), QStringLiteral("智能纠错"), QStringLiteral("监视窗口"),
                           QStringLiteral("关于软件")});
    mnuSorts[0].Add(sousuo);
    DefineItems(sousuo,
                {QStringLiteral("搜狗(Sogou)引擎"), QStringLiteral("百度(Baidu)引擎"),
                 QStringLiteral("搜搜(Soso)引擎")},
                true);
    mnuSorts[1].Add(cige);
    DefineItems(cige, {QStringLiteral("飞叶歌词网"), QStringLiteral("百度歌词引擎")});
    // Only the first lyrics engine is marked; the lyrics search reads this mark to choose engine
    // 0.
    cige[0].Checked = true;
    mnuSorts[2].Add(more);
    DefineItems(more,
                {QStringLiteral("显示歌手档案"), QStringLiteral("强制更新榜单"), QStringLiteral("组合搜索(歌曲+歌手)"),
                 QStringLiteral("播放列表焦点追踪")},
                true);
    mnuSorts[3].Add(geshi);
    DefineItems(geshi, {QStringLiteral("mp3"), QStringLiteral("wma"), QStringLiteral("rm"), QStringLiteral("全部")},
                true);
    mnuSorts[4].Add(Sets);
    // These are indexes 0 to 7. Index 6 (automatic lyrics download) and index 7 (the lrc tag
    // check) are the ones Sets_Click stores.
    DefineItems(Sets,
                {QStringLiteral("连接超时自动切换(15秒后)"), QStringLiteral("自动跳过无效地址(防死链)"),
                 QStringLiteral("屏蔽弹出网页(绕开防盗链)"), QStringLiteral("为每首歌预留地址(默认20)"),
                 QStringLiteral("歌曲名预处理(去除伪信息)"), QStringLiteral("简约搜索(去内嵌歌手信息)"),
                 QStringLiteral("自动下载歌词(按优先顺序)"), QStringLiteral("歌词校验(通过lrc标签识别)")},
                true);
    mnuMode.Add(mnuModes);
    DefineItems(mnuModes, {QStringLiteral("单曲播放"), QStringLiteral("单曲循环"), QStringLiteral("顺序播放"),
                           QStringLiteral("列表循环"), QStringLiteral("随机播放")});
    // List loop (index 3) is the play mode marked at start.
    mnuModes[3].Checked = true;

    // Play lists. LList gets one item per list file when the main window loads.
    AList.Add(ALists);
    // Index 4 is a separator. Only item 0 gets a submenu, the play-list files.
    DefineItems(ALists, {QStringLiteral("加载列表"), QStringLiteral("添加列表"), QStringLiteral("删除列表"),
                         QStringLiteral("修改表名"), QStringLiteral("-"), QStringLiteral("取消返回")});
    ALists[0].Add(LList);
    // The list menu starts with a single marked item "default". The main window adds one item per
    // list file when it loads.
    LList.Define(0, QStringLiteral("default")).Checked = true;
    mnuAdd.Add(mnuAdds);
    // Index 3 is a separator. Index 4, "取消返回", is the one mnuAdds_Click uses to only save the
    // list.
    DefineItems(mnuAdds, {QStringLiteral("添加文件"), QStringLiteral("添加目录"), QStringLiteral("添加URL"),
                          QStringLiteral("-"), QStringLiteral("取消返回")});
    oprate.Add(topl);
    oprate.Add(fenge1);
    oprate.Add(ret1);
    nooprate.Add(nocan);
    nooprate.Add(fenge);
    nooprate.Add(ret);
    // The placeholder "无可用操作" is disabled so that it cannot be chosen from the nooprate popup.
    nocan.Enabled = false;
    mnuDel.Add(mnuDels);
    DefineItems(mnuDels, {QStringLiteral("所选歌曲"), QStringLiteral("清空列表"), QStringLiteral("-"),
                          QStringLiteral("取消返回")});

    // Song rows of the play-list grid and of the online grid.
    RL.Add(RLs);
    // There are nine items, indexes 0 to 8, with separators at 3 and 7.
    DefineItems(RLs, {QStringLiteral("播放"), QStringLiteral("下载"), QStringLiteral("删除"), QStringLiteral("-"),
                      QStringLiteral("修改歌名"), QStringLiteral("修改歌手"), QStringLiteral("修改地址"),
                      QStringLiteral("-"), QStringLiteral("地址失效?")});
    // The video submenu is added to RL after the RLs array, so it follows the array's items.
    RL.Add(RLs9);
    RLs9.Add(AccSinger);
    DefineItems(AccSinger, {QStringLiteral("按歌名"), QStringLiteral("按歌手")});
    BRLs.Add(BRL);
    // This array ends with a separator, which sits just before the video submenu BRL1 added next.
    DefineItems(BRL, {QStringLiteral("播放"), QStringLiteral("-"), QStringLiteral("添加至播放列表"),
                      QStringLiteral("下载至本地硬盘"), QStringLiteral("-"), QStringLiteral("修改歌名"),
                      QStringLiteral("修改歌手"), QStringLiteral("-")});
    BRLs.Add(BRL1);
    BRL1.Add(AccSong);
    DefineItems(AccSong, {QStringLiteral("按歌名"), QStringLiteral("按歌手")});

    // Player commands.
    mnuMain.Add(mnuControls);
    // Indexes 0 to 8 are the commands that mnuControls_Click takes.
    DefineItems(mnuControls, {QStringLiteral("播放/暂停"), QStringLiteral("停止"), QStringLiteral("上一首"),
                              QStringLiteral("下一首"), QStringLiteral("增大音量"), QStringLiteral("减小音量"),
                              QStringLiteral("静音"), QStringLiteral("显示界面"), QStringLiteral("退出程序")});

    // Videos.
    WMV1.Add(abc1);
    DefineItems(abc1,
                {QStringLiteral("播放/暂停"), QStringLiteral("停止"), QStringLiteral("全屏"), QStringLiteral("下载")});
    // The play item is added before the download item, so it comes first in the popup.
    MTV001.Add(MTV003);
    MTV001.Add(MTV002);

    // Pictures: the four kinds and the eight wallpaper sizes form one group.
    PicF.Add(PicFormat);
    DefineItems(PicFormat,
                {QStringLiteral("全部图片"), QStringLiteral("大图"), QStringLiteral("QQ头像"), QStringLiteral("套图")});
    PicF.Add(PicFormats);
    PicFormats.Add(BiZhi);
    DefineItems(BiZhi,
                {QStringLiteral("壁纸 1600X1200"), QStringLiteral("壁纸 1280X960"), QStringLiteral("壁纸 1024X768"),
                 QStringLiteral("壁纸 800X600"), QStringLiteral("壁纸 1280X800"), QStringLiteral("壁纸 1440X900"),
                 QStringLiteral("壁纸 1600X1000"), QStringLiteral("壁纸 1920X1200")});
    // The 1024X768 size is the wallpaper item marked at start.
    BiZhi[2].Checked = true;
    SwitchE.Add(Switch);
    DefineItems(Switch, {QStringLiteral("下一张"), QStringLiteral("上一张"), QStringLiteral("保存图片"),
                         QStringLiteral("设为壁纸"), QStringLiteral("自动播放"), QStringLiteral("退出")});

    // Lyrics: timing, display and colours under "调整"; the chooser under "下载".
    gecii.Add(tiaoz);
    gecii.Add(xiaz);
    tiaoz.Add(LRCS);
    DefineItems(LRCS, {QStringLiteral("调整歌词"), QStringLiteral("显示方式"), QStringLiteral("颜色配置")});
    LRCS[0].Add(Lrcp);
    DefineItems(Lrcp, {QStringLiteral("整体提前0.5秒"), QStringLiteral("整体延迟0.5秒"), QStringLiteral("还原调整值"),
                       QStringLiteral("保存到歌词文件"), QStringLiteral("-"), QStringLiteral("启用鼠标滚轮支持")});
    LRCS[1].Add(showtype);
    DefineItems(showtype, {QStringLiteral("居左对齐"), QStringLiteral("居中对齐"), QStringLiteral("居右对齐"),
                           QStringLiteral("-"), QStringLiteral("总在最前"), QStringLiteral("背景透明")});
    // Centred alignment is marked at start. Index 3 is a separator between the alignments and the
    // two window options.
    showtype[1].Checked = true;
    LRCS[2].Add(Colorset);
    DefineItems(Colorset, {QStringLiteral("前景色"), QStringLiteral("背景色"), QStringLiteral("显示色")});
    // Element i of this table is the submenu for colour kind i: 0 text, 1 background, 2 current
    // line. Each gets the same three captions.
    rt::MenuArray *colours[] = {&Setcolor1, &Setcolor2, &Setcolor3};
    for (int i = 0; i < 3; ++i) {
        Colorset[i].Add(*colours[i]);
        DefineItems(*colours[i], {QStringLiteral("默认配置"), QStringLiteral("用户配置"), QStringLiteral("重新选择")});
    }
    xiaz.Add(xiazai);
    DefineItems(xiazai, {QStringLiteral("手动选择"), QStringLiteral("手动编辑")});

    // Albums. The page menu has its first page; the others are loaded per category
    // and type.
    mnuIco.Add(mnuIcos);
    DefineItems(mnuIcos, {QStringLiteral("影视原声"), QStringLiteral("华语最新"), QStringLiteral("欧美最新"),
                          QStringLiteral("日韩最新")});
    Ztypes.Add(Ztype);
    // A single & in a caption marks a keyboard mnemonic, so "&&" makes the menu show a literal
    // "R&B".
    DefineItems(Ztype,
                {QStringLiteral("流行"), QStringLiteral("R&&B"), QStringLiteral("摇滚"), QStringLiteral("影视原声"),
                 QStringLiteral("电子舞曲"), QStringLiteral("游戏动漫"), QStringLiteral("校园民谣"),
                 QStringLiteral("少儿歌曲"), QStringLiteral("中国民乐"), QStringLiteral("轻音乐")});
    // Type 0 is marked at start; Ztype_Click moves the mark.
    Ztype[0].Checked = true;
    Zpages.Add(Zpage);
    // This single marked "第 01 页" item is the state that InitZtype restores.
    Zpage.Define(0, QStringLiteral("第 01 页")).Checked = true;
}

// Every handler of the form is connected here.
void Menu::ConnectHandlers()
{
    // Each handler is stored as a lambda that forwards the clicked index.
    mnuSorts.Click = [this](int Index) { mnuSorts_Click(Index); };
    mnuControls.Click = [this](int Index) { mnuControls_Click(Index); };
    ConnectVideoHandlers();
    ConnectPictureHandlers();
    ConnectChartHandlers();
    mnuIcos.Click = [this](int Index) {
        // mnuIcos_Click takes an rt::Integer by non-const reference, so the int index is first
        // copied into a local it can bind to.
        rt::Integer category = rt::Integer(Index);
        mnuIcos_Click(category);
    };
    ConnectAlbumHandlers();
    ConnectOptionHandlers();
    ConnectNoticeHandlers();
    ConnectPlayListHandlers();
    ConnectSongHandlers();
    ConnectRowHandlers();
    // The form is passed as the context object, so the connection lasts only as long as the form.
    QObject::connect(&WebBrowser2, &WebBrowser::DocumentComplete, this, [this] { WebBrowser2_DocumentComplete(); });
    // Song search: the result links opened in the hidden browser.
    QObject::connect(&WebBrowser1, &WebBrowser::DocumentComplete, this, [this] { WebBrowser1_DocumentComplete(); });
    ConnectLyricsHandlers();
}

void Menu::CreateControls()
{
    // The retry timer waits until a load of the notice page fails.
    Timer1.setEnabled(false);
    // At 5000 ms per tick, the reload on the sixth tick (see Timer1_Timer) comes about 30 seconds
    // after the failure.
    Timer1.setInterval(5000);
    // The tick count starts at zero so that the first failure waits the full six ticks.
    NoticeRetryTicks = 0;
    // The colour dialog is owned by the form's widget.
    CD1.setOwner(widget());
    // The list box is parented to the form and kept hidden; it is used only to read a folder's
    // file names.
    File1 = new rt::FileListBox(this);
    File1->Move(120, 120, 1215, 1035);
    File1->hide();
}

void Menu::Form_Load()
{
    // Every popup of the program is drawn in the light-blue, dark-blue and white scheme.
    const rt::WinColor lightBlue = rt::RGB(206, 231, 255);
    const rt::WinColor darkBlue = rt::RGB(33, 101, 198);
    const rt::WinColor white = rt::RGB(255, 255, 255);
    rt::MenuColors colors;
    colors.Background = lightBlue;
    colors.Text = darkBlue;
    colors.Highlight = darkBlue;
    colors.HighlightText = white;
    // The disabled text is a pale tint of the dark blue, so greyed-out items stay readable against
    // the light-blue background.
    colors.DisabledText = rt::RGB(128, 160, 210); // a pale tint of the dark blue: greyed out, still readable
    colors.Separator = darkBlue;
    colors.Border = darkBlue;
    // These colours apply to every popup, not only to this form's menus.
    rt::SetMenuColors(colors);

    // The online notice page loads in the background; the load does not wait for it.
    NavigateNotice();
}

void Menu::mnuSorts_Click(int Index)
{
    switch (Index) {
    case 5: // "监视窗口"
        ToggleMonitorWindow();
        // The toggled state of the monitor window is written to the configuration at once, not at
        // exit.
        SaveConfig();
        break;
    case 6: // "关于软件"
        About->Show();
        break;
    // Items 0 to 4 only open their submenus, so a click on them does nothing here.
    default:
        break;
    }
}
