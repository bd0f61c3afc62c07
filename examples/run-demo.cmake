# Runs the program on a fresh copy of examples/, so the demo can be repeated:
# the run marks the reports it digests and leaves its packets in out/.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
file(COPY ${EXAMPLES}/reports ${EXAMPLES}/squish ${EXAMPLES}/jam ${EXAMPLES}/robots ${EXAMPLES}/fastecho.tpl
          ${EXAMPLES}/allfix.tpl ${EXAMPLES}/squish.tpl ${EXAMPLES}/jam.tpl ${EXAMPLES}/hpt.tpl ${EXAMPLES}/htick.tpl
          DESTINATION ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR}/out)
# EMULATOR runs a program built for another system (Wine for Windows).
execute_process(COMMAND ${EMULATOR} ${PROGRAM} fastecho:fastecho.tpl allfix:allfix.tpl fastecho:squish.tpl allfix:jam.tpl
                        hpt:hpt.tpl htick:htick.tpl
                WORKING_DIRECTORY ${WORKDIR} RESULT_VARIABLE exit_code)
message("")
message("exit code ${exit_code} (1: a packet was written); packets in ${WORKDIR}/out")
