# Precompiled headers for the test programs: the heavy headers most of their files include (the
# standard library, Qt, GoogleTest, the JSON library) are parsed once per program rather than once
# per file; Qt's widget headers alone were half the compile time of a view. Only for code built at
# -O0: at -O2, GCC 12 with a precompiled header reports false bounds warnings from inside
# std::string that it keeps quiet without one.
option(DOTARU_PRECOMPILE_HEADERS "Parse the headers most files of a target include once per target" ON)

set(DOTARU_PCH_STD <algorithm> <functional> <memory> <optional> <string> <string_view> <vector>)
set(DOTARU_PCH_JSON <nlohmann/json.hpp>)
set(DOTARU_PCH_QT_CORE <QObject> <QString> <QTimer>)
set(DOTARU_PCH_QT_WIDGETS ${DOTARU_PCH_QT_CORE} <QApplication> <QHBoxLayout> <QKeyEvent> <QLabel> <QPainter>
    <QPushButton> <QVBoxLayout> <QWidget>)
set(DOTARU_PCH_TEST <gtest/gtest.h>)

# Qt's headers come before any X11 header a file includes, as they must.
function(dotaru_precompile target)
  if(DOTARU_PRECOMPILE_HEADERS)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()
