# Stops the build when FormwellScheduler.exe binds a library of the window
# system at its start: a call is missing from LateWindowCalls.cpp.
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
string(TOUPPER "${headers}" headers)
foreach(library USER32 GDI32 COMCTL32)
  if(headers MATCHES "DLL NAME: ${library}\\.DLL")
    message(FATAL_ERROR "FormwellScheduler.exe loads ${library} at its start; add the calls it makes to "
                        "scheduler/win32/LateWindowCalls.cpp (objdump -p shows which)")
  endif()
endforeach()
