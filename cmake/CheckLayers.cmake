# cmake -DROOT=<src folder> -P CheckLayers.cmake
# Fails when a window source (under a ui/ folder) runs SQL or includes the SQL helpers, when a
# core source names a Qt Widgets header, or when a source includes a header of an area it may not
# depend on. The server/ and tools/ folders beside ROOT are held to the same directions.
cmake_policy(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "ROOT not set")
endif()
file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/*.cpp ${ROOT}/*.h)
set(window_sql_re
  "QSqlQuery|QSqlRecord|QSqlQueryModel|QSqlTableModel|QtSql/|<QtSql>|data/SqlHelpers\\.h|[^A-Za-z_](ExecSql|QueryScalar|InTransaction|BeginTransaction|CommitTransaction|RollbackTransaction|GetParameter|SetParameter|GetIntParameter|GetFlagParameter|GetOperatingMode|ParameterExists)[ \t]*\\(")
set(core_widget_re "#[ \t]*include[ \t]*[<\"](QtWidgets/|QApplication>|QWidget>|QMessageBox>|QDialog>|QMainWindow>|QFileDialog>)")

# The directions: which areas the core sources of an area may include (its own always). An area's
# windows (<area>/ui/) may include what its core may, the shared widgets (ui), the cores in
# window_<area>, and the windows of the areas in view_<area> (another area's windows otherwise not). Lower areas never see higher ones: link and schedule stand alone; the WeCom client
# knows the data module and the link codec only, never the console, messages or contacts.
set(areas app cli console contacts data forms guides link messaging records schedule ui wecom workbook)
set(allow_link "")
set(allow_schedule "")
set(allow_forms "")
set(allow_data link)
set(allow_workbook data link)
set(allow_wecom data link)
set(allow_ui data link)
set(allow_records data link wecom)
# The console edits job schedules with the rules the server runs them by.
set(allow_console data link schedule wecom)
set(allow_contacts console data link wecom)
set(allow_messaging console contacts data link records wecom)
set(allow_guides contacts data link messaging workbook)
# The command line starts in the language the program would (app/Language).
set(allow_cli app console contacts data guides link messaging records schedule wecom workbook)
set(allow_app console data link records)
# The greetings window fills a recipient list; the history window recalls messages.
set(window_records messaging)
# The data editor picks members with the contacts' picker; the import reads workbooks through the
# payslip guide.
set(view_console contacts guides)
# The message window opens the address book and the WeCom settings.
set(view_messaging contacts)
# The main window opens every area's windows.
set(window_app contacts guides messaging wecom)
set(view_app console contacts guides messaging records)
# Outside src/: TolvServer shares the link codec and the job schedule only; the tools none.
set(allow_server link schedule)
set(allow_tools "")

list(JOIN areas "|" areas_re)
set(include_re "#[ \t]*include[ \t]*[<\"](${areas_re})/([^\">]*)[\">]")

# Checks the includes of one file; area is the area it belongs to, window whether it is a window.
function(check_directions file text area window)
  set(allowed ${area} ${allow_${area}})
  if(window)
    list(APPEND allowed ui ${window_${area}} ${view_${area}})
  endif()
  string(REGEX MATCHALL "${include_re}" hits "${text}")
  foreach(hit IN LISTS hits)
    string(REGEX REPLACE "${include_re}" "\\1" to "${hit}")
    string(REGEX REPLACE "${include_re}" "\\2" rest "${hit}")
    if(NOT to IN_LIST allowed)
      list(APPEND faults "${file}: ${area} may not include ${to}/${rest}")
    elseif(NOT window AND (to STREQUAL "ui" OR rest MATCHES "^ui/"))
      list(APPEND faults "${file}: a core source includes a window header (${to}/${rest})")
    elseif(rest MATCHES "^ui/" AND NOT to STREQUAL area AND NOT to IN_LIST view_${area})
      list(APPEND faults "${file}: a window of ${area} may not include another area's window (${to}/${rest})")
    endif()
  endforeach()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

set(faults "")
foreach(f IN LISTS sources)
  file(READ ${ROOT}/${f} text)
  set(window FALSE)
  if(f MATCHES "(^|/)ui/")
    set(window TRUE)
    string(REGEX MATCH "${window_sql_re}" hit "${text}")
    if(hit)
      list(APPEND faults "${f}: a window runs SQL (${hit}), which belongs in a logic class")
    endif()
  elseif(NOT f MATCHES "^forms/" AND NOT f STREQUAL "app/main.cpp")
    string(REGEX MATCH "${core_widget_re}" hit "${text}")
    if(hit)
      list(APPEND faults "${f}: a core source includes a widget header (${hit})")
    endif()
  endif()
  # The program's entry starts the windows; it counts as one.
  if(f STREQUAL "app/main.cpp")
    set(window TRUE)
  endif()
  string(REGEX MATCH "^([^/]+)/" top "${f}")
  if(top)
    string(REGEX REPLACE "/$" "" area "${top}")
    if(area IN_LIST areas)
      check_directions("${f}" "${text}" ${area} ${window})
    endif()
  endif()
endforeach()

foreach(side server tools)
  get_filename_component(dir ${ROOT}/../${side} ABSOLUTE)
  if(IS_DIRECTORY ${dir})
    file(GLOB_RECURSE outside RELATIVE ${dir} ${dir}/*.cpp ${dir}/*.h)
    foreach(f IN LISTS outside)
      file(READ ${dir}/${f} text)
      check_directions("${side}/${f}" "${text}" ${side} FALSE)
    endforeach()
  endif()
endforeach()

if(faults)
  # One unwrapped line per fault, so that a probe can look for it.
  foreach(fault IN LISTS faults)
    message(NOTICE "${fault}")
  endforeach()
  list(LENGTH faults count)
  message(FATAL_ERROR "Layer rules broken in ${count} places (listed above)")
endif()
message(STATUS "Layer rules hold for ${ROOT}")
