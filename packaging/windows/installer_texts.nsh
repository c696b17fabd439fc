; The installer's own texts, beside those of NSIS's Simplified Chinese pages.
; tests/windows/tst_installer.py checks that the installer's face has a glyph
; for every character of them.
!define PRODUCT_NAME "2019年雁原事业单位公开招聘工作人员笔试成绩查询软件"
!define PUBLISHER "雁原人社局办公室"
!define SHORTCUT_NAME "雁原笔试成绩查询"
!define BRANDING "${PRODUCT_NAME}"
!define RUNNING_INSTALL_PROMPT "${PRODUCT_NAME}正在运行。$\n$\n请先关闭它，再点“重试”继续安装；点“取消”则不安装。"
!define RUNNING_UNINSTALL_PROMPT "${PRODUCT_NAME}正在运行。$\n$\n请先关闭它，再点“重试”继续卸载；点“取消”则不卸载。"
