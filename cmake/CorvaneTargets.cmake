# Shared settings for every target of the project.

function(corvane_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 $<$<BOOL:${CORVANE_WERROR}>:/WX>)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${CORVANE_WERROR}>:-Werror>)
    endif()
endfunction()

# One static library per layer. Sources are listed by the layer; the heavy Qt and QCoro headers are
# precompiled once per layer, which is what keeps coroutine-heavy files bearable on two cores.
function(corvane_layer name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS;PCH" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
    corvane_warnings(${name})
    if(ARG_PCH)
        target_precompile_headers(${name} PRIVATE ${ARG_PCH})
    endif()
endfunction()

set(CORVANE_QT_PCH <QtCore/QObject> <QtCore/QString> <QtCore/QJsonObject> <QtCore/QJsonArray> <QtCore/QJsonDocument>
    <QtCore/QDateTime> <memory> <functional> <optional> <vector>)
set(CORVANE_CORO_PCH ${CORVANE_QT_PCH} <QCoroTask>)
