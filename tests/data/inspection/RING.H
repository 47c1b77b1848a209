H 1996 Kaserne                                                10.06.1998
  Bauamt    LK-9      Ing. BÅro
HI 112.06.1998Ort                           Meier
HI 2               7 Ringstra·e
HI 3H001      S1        S2            KR0300    STZ           U 45,5   B01     3
HI 4          0,5    00:00:10        bild1.jpg   BAB
HI 4          1,5    00:03:15        bild2.jpg   BABA2A 3
HI 4          1,5                                II     Riss
