// Every Qt Widgets header reaches this file through <QtWidgets/qtwidgetsglobal.h>; on the include
// path of corvane_core it stands before Qt's own, so a widget include in core code, under any
// spelling and however indirect, stops the build here.
#error "Qt Widgets in the core: windows and widgets belong under a ui/ folder"
