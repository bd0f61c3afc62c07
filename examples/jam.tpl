; New file echoes that ALLFIX reported into a JAM area (jam/reports.jhr,
; .jdx and .jdt, written by the husky message-base library). The path has
; no extension; the J says it is a JAM base. The packet addresses and
; password carry over from the templates that ran before this one.

source: Jjam/reports
destination-msg-area: NEW.FILEECHOES
destination-msg-subject: New file echoes (JAM): @count

header: @assign @width 66
header: @assign @title New file echoes at @originaddress
header: @center @title @width
header: @title
header: @assign @rule ==================================================================
header: @rule
header: @assign @h1 File echo
header: @pad @h1 14
header: @assign @h2 Group
header: @pad @h2 10
header: @h1@h2Description
header: @rule

item: @assign @c1 @name
item: @pad @c1 14
item: @assign @c2 @group
item: @pad @c2 10
item: @c1@c2@comment
item: @assign @links @systems
item: @leftpad @links @width
item: @links

footer: @rule
footer: @assign @total @count
footer: @leftpad @total 4
footer: Total:@total file echo(es)
footer:
footer: --- Quorvex @version@os
footer:  * Origin: File echo digest (@originaddress)
