; New file echoes that ALLFIX added by itself, as one table.
; The packet addresses and password are not set here: they carry over from
; the template that ran before this one (fastecho.tpl in the demo).

source: Mreports
destination-msg-area: NEW.FILEECHOES
destination-msg-subject: New file echoes: @count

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
