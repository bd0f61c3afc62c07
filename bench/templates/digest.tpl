; digest.tpl: the large digest of run-bench.sh, one FastEcho area per item
; through an item block of five lines, four of them commands.

source: Mreports
destination-dir: out

destination-pkt-source: 2:5020/9999
destination-pkt-destination: 2:5020/9999
destination-msg-area: NEW.AREAS
destination-msg-from-address: 2:5020/9999
destination-msg-from-name: Area Digest Robot
destination-msg-to-name: All
destination-msg-subject: New echo areas at @originaddress: @count

header: Hello All!
header:
header: @assign @title  New echo areas at @originaddress, @curyear-@curmonth-@curday @nothing
header: @centerch @title 65 =
header: @title
header:

item: @assign @tag @name
item: @padch @tag 40 .
item: @length @len @name
item: @leftpadch @len 3 0
item:  @tag @by @len

footer:
footer:  New echo areas: @count
footer: --- Quorvex@os v@version
footer:  * Origin: Area digest robot (@originaddress)
