; htick.tpl: one announcement of the file echoes that htick created by
; itself, run as "quorvex htick:htick.tpl". See quorvex(1).
;
; htick posts a "Created new fileareas" report for every file echo it
; creates, into the area that fidoconfig's ReportTo names, the same area as
; hpt's reports. Here that is the Squish area robots/robots, as the husky
; library wrote it; the S before the path names a Squish base.
;
; A line is "key: value": the value is everything after the first space.
; Lines starting with ; % or / are comments. Paths are relative to the
; directory quorvex runs in; on your system name the report area and your
; tosser's inbound instead, for example:
;   source: S/var/spool/ftn/msgbase/robots
;   destination-dir: /var/spool/ftn/inbound

source: Srobots/robots
destination-dir: out

; The packet comes from point 1 of this system and goes to the system itself,
; as in hpt.tpl: the point must be a link of the echo area (see there). Run
; after hpt.tpl in the same command, this template could leave out the keys
; that are the same: settings carry over from template to template.
destination-pkt-source: 2:5020/9999.1
destination-pkt-destination: 2:5020/9999
; destination-pkt-password: SECRET
destination-msg-area: NEW.FILEECHOES
destination-msg-from-address: 2:5020/9999
destination-msg-from-name: File Echo Robot
destination-msg-to-name: All
destination-msg-subject: New file echoes at @originaddress: @count
; The character set of the text, for readers that go by it.
destination-msg-chrs: CP866 2

; The title: date and address, centred in a row of "=" as wide as the table.
header: Hello All!
header:
header: @assign @title  New file echoes at @originaddress, @curyear-@curmonth-@curday @nothing
header: @centerch @title 77 =
header: @title
header:
header: These file echoes were created here. Ask your uplink for any of them
header: you want to receive.
header:
header: @assign @rule -------------------- -------------------------------------------------------
header:  File echo            Description
header:  @rule

; One row per file echo: the name in a column of 20 characters (a longer
; name is cut), then the description, cut to fit.
item: @assign @echo @name
item: @pad @echo 20
item: @assign @desc @comment
item: @copy @desc 1 55
item:  @echo @desc

; FidoNet echomail ends in a tear line and an origin line; quorvex adds
; neither, so the footer does. Put your system's name in the origin.
footer:  @rule
footer:  New file echoes: @count
footer:
footer: --- Quorvex@os v@version
footer:  * Origin: File echo robot (@originaddress)
