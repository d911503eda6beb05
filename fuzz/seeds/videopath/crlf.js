var x;
s1="http://video1.example:8080/mtv/";
s2 = "http://video2.example/";
bad="a";b="c";
