; comment
% comment
/ comment
source: Mreports
destination-dir: out
destination-pkt-source: 2:5020/9999
destination-pkt-destination: 2:5020/52.1@fidonet
destination-pkt-password: LONGPASSWORD
destination-msg-area: NEW.AREAS
destination-msg-from-address: 2:5020/9999
destination-msg-from-name: Robot
destination-msg-to-name: All
destination-msg-subject: @count new
